// A printer that writes PDF files through Qt's PDF writer: the documents of
// a print job go to one file.
#pragma once

#include "document/print/QtPrinter.h"

namespace vkl {

class PdfPrinter : public QtPrinter {
public:
    explicit PdfPrinter(const QString& path);
};

} // namespace vkl
