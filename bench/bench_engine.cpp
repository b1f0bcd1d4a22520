/*
 * Two Google Benchmark cases build a scene on the shared director and time repeated work on it:
 * one steps the main loop over nodes with endless actions, the other renders a frame and writes it
 * as PNG. Both reset the director before building and again after the loop, because it is a single
 * instance and would carry its state into the next case. Only the `for (auto _ : state)` loops are
 * timed, so building the scene costs nothing in the figures.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "eng/action.h"
#include "eng/director.h"
#include "eng/render.h"
#include "eng/widgets.h"

namespace {

// One frame of mainLoop over 500 nodes, each running a repeating sequence of actions.
void BM_MainLoop500Nodes(benchmark::State& state) {
    eng::Director::reset();
    auto& d = eng::Director::instance();
    auto scene = eng::Scene::create();
    d.runWithScene(scene.get());
    for (int i = 0; i < 500; ++i) {
        auto n = eng::Node::create();
        // Fifty nodes to a row: node 123 is in column 23, row 2, at (598, 140).
        n->setPosition(static_cast<float>(i % 50) * 26, static_cast<float>(i / 50) * 70);
        n->setContentSize({20, 20});
        // Z-orders cycle through 0 to 6, so the order of adding is not the order by z.
        scene->addChild(n.get(), i % 7);
        // The two moves cancel out and the last scale and fade set fixed values, so the nodes do
        // not drift however many iterations run. One round lasts 2.1 s, or 126 frames.
        auto seq = eng::Sequence::create({eng::MoveBy::create(0.5f, {10, 5}), eng::ScaleTo::create(0.25f, 1.2f),
                                          eng::FadeTo::create(0.25f, 128), eng::DelayTime::create(0.1f),
                                          eng::MoveBy::create(0.5f, {-10, -5}), eng::ScaleTo::create(0.25f, 1.f),
                                          eng::FadeTo::create(0.25f, 255)});
        n->runAction(eng::RepeatForever::create(seq).get());
    }
    for (auto _ : state) d.mainLoop(1.f / 60);
    // An item is one node in one frame, so the reported rate can be compared with runs over
    // another number of nodes.
    state.SetItemsProcessed(state.iterations() * 500);
    eng::Director::reset();
}
BENCHMARK(BM_MainLoop500Nodes);

// A 1334x750 table-like scene written to PNG: a backdrop, placeholder sprites, buttons and labels.
void BM_Render1334x750(benchmark::State& state) {
    eng::Director::reset();
    auto& d = eng::Director::instance();
    d.setWindowSize({1334, 750});
    auto scene = eng::Scene::create();
    d.runWithScene(scene.get());
    scene->addChild(eng::LayerColor::create({20, 90, 60, 255}).get());
    for (int i = 0; i < 120; ++i) {
        auto s = eng::Sprite::create("bench/tile_" + std::to_string(i % 34) + ".png");
        s->setContentSize({44, 64});
        // Rows of 24: sprite 119 is in column 23, row 4, at (1210, 560).
        s->setPosition(60.f + (i % 24) * 50, 120.f + (i / 24) * 110);
        scene->addChild(s.get());
    }
    for (int i = 0; i < 8; ++i) {
        auto b = eng::Button::create("bench/btn.png");
        b->setContentSize({160, 64});
        b->setTitleText("按钮 " + std::to_string(i));
        b->setPosition(120.f + i * 160, 60);
        scene->addChild(b.get());
        auto t = eng::Text::create("玩家昵称 Player " + std::to_string(i), "", 22);
        t->setPosition(120.f + i * 160, 700);
        scene->addChild(t.get());
    }
    // The process id keeps two runs at the same time from writing the same file.
    std::string path = (std::filesystem::temp_directory_path() / ("mj_bench_" + std::to_string(getpid()) + ".png")).string();
    for (auto _ : state) {
        if (!eng::render::snapshot(path)) state.SkipWithError("render failed");
    }
    std::remove(path.c_str());
    eng::Director::reset();
}
BENCHMARK(BM_Render1334x750)->Unit(benchmark::kMillisecond);

}  // namespace
