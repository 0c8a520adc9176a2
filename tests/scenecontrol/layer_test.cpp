#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UiRect.h"
#include "pretend/PtdLayerController.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "pretend/components/PtdLayerable.h"
#include "scenecontrol_support.h"

using namespace Talvero;
using namespace SceneControlTest;
using Platform::SceneObject;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

Strings Children(const SceneObject* parent) {
    Strings out;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        out.push_back(parent->Child(i)->Name());
    return out;
}

// A pretend object whose layer area is a child rectangle of the given height.
PtdLayerable& Layered(Scene& s, const std::string& name, Vec2 pos, float areaHeight,
                      SceneObject* parent = nullptr) {
    PtdObject& obj = s.Obj(name, pos, {100, 100}, parent);
    auto& layerable = obj.Owner()->AddComponent<PtdLayerable>();
    layerable.m_layerableArea = &s.Area(name + "Area", obj.Owner(), {0, 0}, {100, areaHeight});
    return layerable;
}

} // namespace

// Free objects are sorted by the bottom edge of their layer area, not by their centre: the one
// lowest on the screen ends last among its siblings, drawn in front. Objects that belong to
// another pretend object keep their place.
TEST(Layers, StartSortsFreeObjectsByTheBottomOfTheirArea) {
    Scene s;
    PtdLayerable& a = Layered(s, "A", {0, 100}, 300); // bottom edge -50
    Layered(s, "B", {0, 0}, 50);                      // -25
    Layered(s, "C", {-200, -100}, 100);               // -150
    PtdObject& shelf = s.Obj("Shelf", {300, 0});
    // Sorted, these two would swap.
    Layered(s, "Low", {0, -80}, 20, shelf.Owner());
    Layered(s, "High", {0, 80}, 20, shelf.Owner());
    s.Start();

    EXPECT_FLOAT_EQ(a.Pivot(), -50);
    EXPECT_EQ(Children(s.layers), (Strings{"B", "A", "C"}));
    // Moved under the layer group with their local placement.
    EXPECT_EQ(s.layers->FindChild("C")->Rect().AnchoredPosition(), Vec2(-200, -100));
    EXPECT_EQ(Children(s.main), (Strings{"Shelf"}));
    EXPECT_EQ(Children(shelf.Owner()), (Strings{"Low", "High"}));
}

// A processed object is sorted in again once it has come to rest; while it is still in action
// the layer controller keeps it and tries again every frame.
TEST(Layers, AProcessedObjectIsSortedInOnceItRests) {
    Scene s;
    Layered(s, "A", {0, 100}, 100);
    PtdLayerable& b = Layered(s, "B", {0, 0}, 100);
    Layered(s, "C", {0, -100}, 100);
    s.Start();
    ASSERT_EQ(Children(s.layers), (Strings{"A", "B", "C"}));

    auto& layers = s.Get<PtdLayerController>();
    b.Owner()->RootTransform()->SetAnchoredPosition({0, -300});
    b.Owner()->SetIsInAction(true);
    s.controller->OnComponentProcessed(nullptr, b);
    s.Frames(3);
    EXPECT_EQ(Children(s.layers), (Strings{"A", "B", "C"}));
    EXPECT_EQ(layers.ProcessedComponent(), &b);

    b.Owner()->SetIsInAction(false);
    s.Frame();
    EXPECT_EQ(Children(s.layers), (Strings{"A", "C", "B"}));
    EXPECT_EQ(layers.ProcessedComponent(), nullptr);
}

// End to end: a box dropped above another falls past it and, once it rests, is drawn in front.
TEST(Layers, ABoxThatFellBelowAnotherIsDrawnInFront) {
    Scene s;
    PtdLayerable& box = Layered(s, "Box", {0, 250}, 100);
    box.SceneObj()->AddComponent<PtdGravityable>();
    Layered(s, "Crate", {200, 0}, 100);
    PtdObject& floor = s.Obj("Floor", {0, -300}, {1280, 40});
    floor.Owner()->AddComponent<PtdGroundable>().m_groundArea = &floor.Rect();
    s.Start();
    ASSERT_EQ(Children(s.layers), (Strings{"Box", "Crate"}));

    s.controller->ProcessComponentInteraction(*box.Owner());
    for (int i = 0; i < 300 && box.Owner()->IsInAction(); ++i)
        s.Frame();
    ASSERT_FALSE(box.Owner()->IsInAction());
    EXPECT_LT(box.Pivot(), -200);
    EXPECT_EQ(Children(s.layers), (Strings{"Crate", "Box"}));
}
