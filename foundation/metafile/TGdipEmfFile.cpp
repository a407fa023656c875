/*
 * Ties a recording to a single write of its bytes: construction attaches the canvas to the paint
 * device, Close detaches it before reading the bytes, and destruction calls Close for a recording
 * left open.
 */
#include "foundation/metafile/TGdipEmfFile.h"

#include <QSaveFile>

TGdipEmfFile::TGdipEmfFile(const QString& name) : metafile(std::make_unique<vkl::EmfPaintDevice>()), fileName_(name)
{
    canvas.Attach(metafile.get(), vkl::EmfRecordWriter::kReferenceDpi, vkl::EmfRecordWriter::kReferenceDpi);
}

TGdipEmfFile::TGdipEmfFile(const QString& name, QSize surfacePx)
    : metafile(std::make_unique<vkl::EmfPaintDevice>(surfacePx)), fileName_(name)
{
    canvas.Attach(metafile.get(), vkl::EmfRecordWriter::kReferenceDpi, vkl::EmfRecordWriter::kReferenceDpi);
}

TGdipEmfFile::~TGdipEmfFile()
{
    Close();
}

bool TGdipEmfFile::Close()
{
    if (closed_)
        return written_;
    // Set before the steps that can fail, so the destructor does not retry a failed write;
    // written_ then stays false.
    closed_ = true;
    // Ending the painter ends the recording; the file is complete only now.
    canvas.Detach();
    const QByteArray bytes = metafile->Bytes();
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    written_ = file.commit();
    return written_;
}
