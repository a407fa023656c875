// Pictures in a drawing: a 12-megapixel photograph drawn into its box the
// first time (decoded) and again (decoded image kept), and a turned metafile
// whose many texts stand under a clip far beyond the device.
#include "bench/GuiBenchmarkMain.h"
#include "entities/annotation/CGraphic.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/image/DecodedImageCache.h"
#include "foundation/image/DrawEmfImage.h"
#include "foundation/metafile/EmfRecordWriter.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <uemf.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The resolution is set because QImage stores dots per metre: 96 / 0.0254 = 3779.5, rounded to
// 3780, which reads back as 96 dpi.
QImage MakeTarget()
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const int dpm = static_cast<int>(std::lround(96.0 / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

// A noisy 4000 × 3000 photograph as JPEG bytes.
const QByteArray& PhotoJpeg()
{
    // Encoded once, on the first call, and shared by both photo benchmarks; the fixed seed gives
    // them the same pixels in every run.
    static const QByteArray bytes = [] {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < photo.height(); ++y) {
            // Format_RGB32 keeps one 32-bit QRgb per pixel, which is what makes this cast valid.
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb((x * 7 + y) & 255, (y * 3) & 255, static_cast<int>(random() & 63) + x / 20);
        }
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG", 85);
        return out;
    }();
    return bytes;
}

// Both photo benchmarks run through here and differ only in keepDecoded. The JPEG is fetched
// before the loop, so encoding it is never timed.
void DrawPhoto(benchmark::State& state, bool keepDecoded)
{
    // The canvas paints into this image through a pointer, so the image is declared first and
    // outlives it.
    QImage target = MakeTarget();
    ZCanvas canvas(&target);
    CVklDrawMode dm;
    dm.Set(&canvas, 0, 1.0, 1.0, 960, 540, 0, 0);
    // The box is 200 × 150 units, the same 4:3 shape as the 4000 × 3000 photo.
    CGraphic picture(CVklPos(-100, 75), CVklPos(100, -75));
    picture.imageData = PhotoJpeg();
    for (auto _ : state) {
        // Clearing happens inside the timed loop, so its own cost counts towards the first-draw
        // figure.
        if (!keepDecoded)
            vkl::ClearDecodedImages();
        picture.Draw(dm);
    }
    canvas.Detach();
}

void BM_PhotoFirstDraw(benchmark::State& state)
{
    DrawPhoto(state, false);
}

// Nothing is cleared here, so a decode that is still needed falls into the timed loop.
void BM_PhotoRedraw(benchmark::State& state)
{
    DrawPhoto(state, true);
}

// 400 texts under a clip of ±1e9 logical units (a million device pixels)
// set again after every 50 of them.
QByteArray FarClipMetafile()
{
    vkl::EmfRecordWriter writer;
    writer.AddBounds(QRectF(0, 0, 100, 100));
    // Scales by a thousandth: the font height of 8000 becomes 8, an advance of 12000 becomes 12.
    writer.Append(U_EMRSETWORLDTRANSFORM_set(xform_set(0.001F, 0, 0, 0.001F, 0, 0)));
    uint16_t face[U_LF_FACESIZE] = {'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's'};
    const U_LOGFONT lf = logfont_set(-8000, 0, 0, 0, 400, 0, 0, 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
                                     U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
    // Handle 1 is the first one free, since EMF reserves index 0 for the metafile itself.
    writer.Append(U_EMREXTCREATEFONTINDIRECTW_set(1, reinterpret_cast<const char*>(&lf), nullptr));
    writer.Append(U_EMRSELECTOBJECT_set(1));
    U_RECTL far{-1000000000, -1000000000, 1000000000, 1000000000};
    // Allocated once and used by every clip record below, so it is freed only after the loop.
    PU_RGNDATA region = rgndata_set(rgndataheader_set(1, far), &far);
    const QString text = QStringLiteral("ab");
    uint32_t advances[2] = {12000, 12000};
    for (int i = 0; i < 400; ++i) {
        // True for i = 0, 50, … 350, hence eight clip records; U_RGN_COPY replaces the current
        // clip instead of intersecting with it.
        if (i % 50 == 0)
            writer.Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, region));
        // Lays the texts out in 8 columns and 50 rows: i = 13 is column 5, row 1, at (60000,
        // 7000), or (60, 7) after scaling.
        char* emrtext = emrtext_set(U_POINTL{(5 + (i % 8) * 11) * 1000, (5 + (i / 8) * 2) * 1000}, 2, 2,
                                    const_cast<ushort*>(text.utf16()), 0, U_RECTL{0, 0, -1, -1}, advances);
        writer.Append(U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, 100, 100}, U_GM_ADVANCED, 1.0F, 1.0F,
                                           reinterpret_cast<PU_EMRTEXT>(emrtext)));
        std::free(emrtext);
        // Each save is undone at once by restoring the latest state (-1), so the clip, font and
        // transform carry on unchanged.
        if (i % 20 == 0) {
            writer.Append(U_EMRSAVEDC_set());
            writer.Append(U_EMRRESTOREDC_set(-1));
        }
    }
    std::free(region);
    return writer.Assemble();
}

void BM_TurnedMetafileUnderAFarClip(benchmark::State& state)
{
    // Built once before the loop, so only drawing the metafile is timed.
    const QByteArray emf = FarClipMetafile();
    QImage target = MakeTarget();
    ZCanvas canvas(&target);
    for (auto _ : state)
        DrawEmfImage(&canvas, TCanvasProp(), emf, QStringLiteral("emf"), 30, 30, 40, 40, 0.5);
    canvas.Detach();
}

} // namespace

BENCHMARK(BM_PhotoFirstDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedMetafileUnderAFarClip)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return vkl::bench::RunGuiBenchmarks(argc, argv);
}
