// The graphic, type code 18, display name "图形": the complete bytes of an
// image file (BMP, JPEG, PNG, GIF, ICO, WMF or EMF) kept in memory and drawn
// stretched into the entity's box, turned with it about its top-left corner.
//
// The bytes are never changed after the picture is filled; moving, turning,
// mirroring and scaling act on the four corners only, so the image follows
// the box. Pictures are also entries of the legend, which shows every
// graphic whose legend index is 0 or more as a thumbnail with its name.
#pragma once

#include "entities/shapes/CRectangle.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class CGraphic : public CRectangle {
public:
    // Position among the legend's entries; −1 keeps the picture out of it.
    std::int32_t legendIndex = 0;
    // The image file exactly as it was read.
    QByteArray imageData;
    // "emf" for an enhanced metafile; "bmp" or "wmf" in pictures converted
    // from older records; usually empty. Only "emf" changes the drawing:
    // other bytes are recognised by their own header.
    QString format;

    CGraphic();
    // Top-left = corner1, bottom-right = corner2 (the caller passes the upper
    // left point first), the other two corners completing the axis-parallel box.
    CGraphic(const CVklPos& corner1, const CVklPos& corner2);
    CGraphic(const CGraphic& other);
    CGraphic& operator=(const CGraphic& other);

    // Style, corners, legend index, image bytes and format of another picture;
    // the type code stays.
    void Assign(const CGraphic& other);

    // ---- CEntity operations, in their fixed order ----
    ~CGraphic() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

protected:
    // n bytes of the stream into `bytes`. A count that is negative or larger
    // than the bytes that remain fails the stream and allocates nothing;
    // `bytes` is replaced only when all n were read.
    static bool ReadByteBlock(vkl::FileStream* stream, std::int32_t n, QByteArray& bytes);

private:
    // The image field of the records: int32 n, then n bytes that replace the
    // image; a count of 0 or less reads nothing and leaves the image.
    void ReadImageBytes(vkl::FileStream* stream);
};
