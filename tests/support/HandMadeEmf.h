// A metafile put together record by record with libUEMF's builders, for
// tests and seed files that need records no drawing of ours writes.
#pragma once

#include "foundation/metafile/EmfRecordWriter.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <uemf.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vkl::test {

// Records over a frame of 100 × 100 reference pixels.
class HandMadeEmf {
public:
    HandMadeEmf() { writer_.AddBounds(QRectF(0, 0, 100, 100)); }

    HandMadeEmf& Add(char* record)
    {
        writer_.Append(record);
        return *this;
    }
    // A font of the given height, selected.
    HandMadeEmf& Font(uint32_t handle, int32_t height)
    {
        uint16_t face[U_LF_FACESIZE] = {};
        const QString name = QStringLiteral("DejaVu Sans");
        for (qsizetype i = 0; i < name.size(); ++i)
            face[i] = name.at(i).unicode();
        const U_LOGFONT lf = logfont_set(height, 0, 0, 0, 400, 0, 0, 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
                                         U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
        Add(U_EMREXTCREATEFONTINDIRECTW_set(handle, reinterpret_cast<const char*>(&lf), nullptr));
        return Add(U_EMRSELECTOBJECT_set(handle));
    }
    // A text at (x, y); with `clip` the record carries the clip option and
    // that rectangle.
    HandMadeEmf& Text(int32_t x, int32_t y, const QString& text, const U_RECTL* clip = nullptr)
    {
        std::vector<uint32_t> advances(static_cast<size_t>(text.size()), 12);
        const U_RECTL rect = clip ? *clip : U_RECTL{0, 0, -1, -1};
        char* emrtext = emrtext_set(U_POINTL{x, y}, static_cast<U_NUM_STR>(text.size()), 2,
                                    const_cast<ushort*>(text.utf16()), clip ? U_ETO_CLIPPED : 0, rect, advances.data());
        Add(U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, 100, 100}, U_GM_ADVANCED, 1.0F, 1.0F,
                                 reinterpret_cast<PU_EMRTEXT>(emrtext)));
        std::free(emrtext);
        return *this;
    }
    HandMadeEmf& World(float m11, float m12, float m21, float m22, float dx, float dy)
    {
        return Add(U_EMRSETWORLDTRANSFORM_set(xform_set(m11, m12, m21, m22, dx, dy)));
    }
    // An anisotropic mapping of the window extent onto the viewport extent.
    HandMadeEmf& Mapping(int32_t windowX, int32_t windowY, int32_t viewportX, int32_t viewportY)
    {
        Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        Add(U_EMRSETWINDOWEXTEX_set(U_SIZEL{windowX, windowY}));
        return Add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{viewportX, viewportY}));
    }
    // A solid geometric pen of the given width and join, flat ends, selected.
    HandMadeEmf& Pen(uint32_t handle, uint32_t width, uint32_t join)
    {
        return ExtPen(handle, width, U_PS_ENDCAP_FLAT | join);
    }
    // A solid geometric pen with round ends and joins, selected.
    HandMadeEmf& ExtPen(uint32_t handle, uint32_t width)
    {
        return ExtPen(handle, width, U_PS_ENDCAP_ROUND | U_PS_JOIN_ROUND);
    }
    // A solid cosmetic pen of the older kind (CREATEPEN), selected.
    HandMadeEmf& Pen(uint32_t handle, int32_t width)
    {
        Add(U_EMRCREATEPEN_set(handle, logpen_set(U_PS_SOLID, U_POINT{width, 0}, colorref_set(0, 0, 0))));
        return Add(U_EMRSELECTOBJECT_set(handle));
    }
    HandMadeEmf& Polyline(const std::vector<U_POINTL>& points)
    {
        return Add(U_EMRPOLYLINE_set(U_RECTL{0, 0, 100, 100}, static_cast<uint32_t>(points.size()), points.data()));
    }
    HandMadeEmf& Polygon(const std::vector<U_POINTL>& points)
    {
        return Add(U_EMRPOLYGON_set(U_RECTL{0, 0, 100, 100}, static_cast<uint32_t>(points.size()), points.data()));
    }
    HandMadeEmf& SolidBrush(uint32_t handle, U_COLORREF colour)
    {
        Add(U_EMRCREATEBRUSHINDIRECT_set(handle, logbrush_set(U_BS_SOLID, colour, 0)));
        return Add(U_EMRSELECTOBJECT_set(handle));
    }
    QByteArray Bytes() const { return writer_.Assemble(); }

private:
    HandMadeEmf& ExtPen(uint32_t handle, uint32_t width, uint32_t style)
    {
        PU_EXTLOGPEN elp =
            extlogpen_set(U_PS_GEOMETRIC | U_PS_SOLID | style, width, U_BS_SOLID, colorref_set(0, 0, 0), 0, 0, nullptr);
        Add(U_EMREXTCREATEPEN_set(handle, nullptr, 0, nullptr, elp));
        std::free(elp);
        return Add(U_EMRSELECTOBJECT_set(handle));
    }

    vkl::EmfRecordWriter writer_;
};

} // namespace vkl::test
