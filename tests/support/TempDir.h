// A fresh temporary folder per test: tests run as parallel processes and never
// share an output file.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vkl::test {

class TempDirTest : public ::testing::Test {
protected:
    // Absolute path of `name` inside the test's folder.
    QString TempPath(const QString& name) const;
    // The folder itself, with a trailing '/'.
    QString TempFolder() const;

private:
    QTemporaryDir dir_;
};

// Writes `bytes` to `path`, replacing what was there; false on failure.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
// The whole content of `path`, empty when it cannot be read.
QByteArray ReadFileBytes(const QString& path);

} // namespace vkl::test
