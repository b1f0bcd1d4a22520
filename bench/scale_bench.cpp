// Engine costs against the number of nodes: the cost per item of each case should stay flat from 128 to
// 8,192 nodes.
#include "bench.h"
#include "eng/action.h"
#include "eng/director.h"
#include "eng/widgets.h"

namespace bench {

namespace {

eng::Ref<eng::Scene> stage() {
    eng::Director::reset();
    eng::Director::instance().setWindowSize({1334, 750});
    auto scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene.get());
    return scene;
}

// n nodes under one container on the stage, each in a chain of a few plain parents like a real tree.
std::vector<eng::Node*> populate(eng::Node* container, int n) {
    std::vector<eng::Node*> out;
    eng::Node* group = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 16 == 0) {
            auto g = eng::Node::create();
            container->addChild(g.get());
            group = g.get();
        }
        auto c = eng::ImageView::create("bench/tile.png");
        c->setContentSize({20, 20});
        c->setPosition(float(i % 60) * 22, float(i / 60 % 30) * 24);
        c->setTouchEnabled(true);
        group->addChild(c.get());
        out.push_back(c.get());
    }
    return out;
}

// Starting and stopping one action per node.
double actions(int n) {
    auto scene = stage();
    auto nodes = populate(scene.get(), n);
    double t0 = nowNs();
    for (auto* c : nodes) c->runAction(eng::MoveBy::create(1, {5, 5}).get());
    for (auto* c : nodes) c->stopAllActions();
    return nowNs() - t0;
}

// Removing a subtree whose nodes each run an action and a schedule.
double remove(int n) {
    auto scene = stage();
    auto container = eng::Node::create();
    scene->addChild(container.get());
    for (auto* c : populate(container.get(), n)) {
        c->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)).get());
        c->schedule([](float) {}, 0.5f, "tick");
    }
    eng::Node* raw = container.get();
    container = nullptr;
    double t0 = nowNs();
    raw->removeFromParent();
    return nowNs() - t0;
}

// Unscheduling one of the schedules of each node.
double unschedule(int n) {
    auto scene = stage();
    auto nodes = populate(scene.get(), n);
    for (auto* c : nodes) {
        c->schedule([](float) {}, 0.5f, "a");
        c->schedule([](float) {}, 0.25f, "b");
    }
    double t0 = nowNs();
    for (auto* c : nodes) c->unschedule("a");
    return nowNs() - t0;
}

// A tap over a tree of n touch-enabled widgets, none of them under the point.
double touch(int n) {
    auto scene = stage();
    populate(scene.get(), n);
    const int taps = 20;
    double t0 = nowNs();
    for (int i = 0; i < taps; ++i) eng::Director::instance().tap({1333, 749});
    return (nowNs() - t0) / taps;
}

// One frame of the main loop with an action running on every node.
double frame(int n) {
    auto scene = stage();
    for (auto* c : populate(scene.get(), n))
        c->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                                    {eng::MoveBy::create(0.5f, {10, 5}), eng::FadeTo::create(0.25f, 128),
                                                     eng::MoveBy::create(0.5f, {-10, -5})}))
                         .get());
    auto& d = eng::Director::instance();
    d.mainLoop(1.f / 60);
    const int frames = 10;
    double t0 = nowNs();
    for (int i = 0; i < frames; ++i) d.mainLoop(1.f / 60);
    return (nowNs() - t0) / frames;
}

}  // namespace

void scaleBench(Table& out) {
    struct Case { const char* name; double (*run)(int); };
    for (Case c : {Case{"actions", actions}, Case{"remove", remove}, Case{"unschedule", unschedule},
                   Case{"touch", touch}, Case{"frame", frame}}) {
        for (int n : {128, 512, 2048, 8192}) {
            std::vector<double> v;
            for (int rep = 0; rep < 5; ++rep) v.push_back(c.run(n) / n);
            out.add("scale %s %d ns_per_item %.1f", c.name, n, median(v));
        }
    }
    eng::Director::reset();
}

}  // namespace bench
