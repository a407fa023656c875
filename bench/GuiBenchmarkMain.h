// The main of a benchmark that draws or lays out text: a headless GUI
// application (offscreen unless the caller chose a platform) with the
// program's font substitutions, and the drawing layer on a 96 dpi screen
// around the benchmarks.
#pragma once

#include "foundation/draw/DrawingLayer.h"
#include "foundation/text/FontSubstitutions.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace vkl::bench {

inline int RunGuiBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vkl::RegisterFontSubstitutions();
    vkl::StartDrawingLayer(96.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vkl::StopDrawingLayer();
    return 0;
}

} // namespace vkl::bench
