#include "foundation/metafile/TGdipEmfFile.h"

#include <QSaveFile>

TGdipEmfFile::TGdipEmfFile(const QString& name) : metafile(std::make_unique<vkl::EmfPaintDevice>()), fileName_(name)
{
    canvas.Attach(metafile.get(), vkl::EmfRecordWriter::kReferenceDpi, vkl::EmfRecordWriter::kReferenceDpi);
}

TGdipEmfFile::~TGdipEmfFile()
{
    // Ending the painter ends the recording; the file is complete only now.
    canvas.Detach();
    const QByteArray bytes = metafile->Bytes();
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}
