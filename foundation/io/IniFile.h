// Ini files with the semantics of the Windows profile functions: section and
// key names match without regard to case, the first match wins, values are
// trimmed (and lose one pair of enclosing quotes).
//
// A file is read as UTF-16 or UTF-8 when it starts with a byte-order mark,
// else as UTF-8 when its bytes are valid UTF-8, else as GB 18030 (the Chinese
// ini files written on Windows); it is written back in the encoding it was
// read in, keeping its other lines and its line ends. New files are UTF-8.
//
// A file that is wholly neither (a stray byte, lines of both encodings) is
// decoded line by line, each line as UTF-8 or GB 18030, whichever it is: a
// bad byte costs only its own line, which reads with U+FFFD in its place.
// Such a file keeps the bytes of every line: saving writes the lines it did
// not change byte for byte, and new or changed lines in the encoding most
// of its lines are in.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vkl {

enum class IniEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Gb18030 };

class IniFile {
public:
    // Loads the file when it exists; otherwise starts empty.
    explicit IniFile(const QString& path);
    // An ini text held in memory (a download), read by the same rules. No
    // file stands behind it: Path() is empty and Save() fails.
    static IniFile FromBytes(const QByteArray& bytes);

    const QString& Path() const { return path_; }
    bool Exists() const { return exists_; }
    IniEncoding Encoding() const { return encoding_; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // Writes the file (through a temporary file renamed over it); false when
    // it could not be written.
    bool Save();

private:
    struct Line {
        QString text;
        QString section; // for a section header: its name
        QString key;     // for a key line: its name
        bool isSection = false;
        bool isKey = false;
        // The line's bytes as read, written back in place of the text when
        // keepBytes is set (lines of a file read line by line, until changed).
        QByteArray bytes;
        bool keepBytes = false;
    };

    void Load(const QByteArray& bytes);
    void Parse(const QString& content);
    // The body (after any UTF-8 byte-order mark) of a file that is neither
    // wholly UTF-8 nor wholly GB 18030, line by line.
    void ParseMixed(const QByteArray& body, bool bom);
    static Line ParseLine(const QString& text);
    // Index of the first header of `section`, or -1.
    int FindSection(const QString& section) const;
    // Index of the first line of `key` in the section starting at `header`, or -1.
    int FindKey(int header, const QString& key) const;
    // One past the last line of the section starting at `header`.
    int SectionEnd(int header) const;

    QString path_;
    bool exists_ = false;
    IniEncoding encoding_ = IniEncoding::Utf8;
    QString newline_ = QStringLiteral("\r\n");
    std::vector<Line> lines_;
};

} // namespace vkl

// Writes the value as decimal text, only into an ini file that exists; false
// (and nothing created) when it does not, or when it could not be written.
bool IniWriteInt(const QString& file, const QString& section, const QString& key, int32_t value);
// False and `text` unchanged when the file does not exist; otherwise the value
// (empty for a missing key) and true.
bool IniReadString(const QString& file, const QString& section, const QString& key, QString& text);
// False and 0 when the file does not exist; otherwise the value's leading
// decimal integer (0 when it has none, or the key is missing) and true.
bool IniReadInt(const QString& file, const QString& section, const QString& key, int32_t& value);
