// The main of a benchmark that draws or lays out text: a headless GUI
// application (offscreen unless the caller chose a platform) and the drawing
// layer on a 96 dpi screen around the benchmarks.
#pragma once

#include "foundation/draw/DrawingLayer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace vkl::bench {

inline int RunGuiBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vkl::StartDrawingLayer(96.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vkl::StopDrawingLayer();
    return 0;
}

} // namespace vkl::bench
