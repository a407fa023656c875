// The picture, type code 20, display name "图片": the class under which
// older drawings stored their pictures. Only the entity factory makes one,
// while a file is read; every older picture record is converted into the
// graphic's form, and the picture behaves as a graphic afterwards. It is
// written back in its current record (marker −3 and the graphic's record).
#pragma once

#include "entities/annotation/CGraphic.h"

#include <memory>

class CPicture : public CGraphic {
public:
    CPicture();
    CPicture(const CPicture& other);
    CPicture& operator=(const CPicture& other);

    // ---- CEntity operations, in their fixed order ----
    ~CPicture() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    // The two older layouts after their marker: the box, the kind (into the
    // legend index), the source file's extension and the image bytes.
    void ReadOlderRecord(vkl::FileStream* stream, bool wideExtension);
};
