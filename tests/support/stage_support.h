#pragma once
// The stage of the pretend tests: a scene built in code from a canvas, a scene starter, a game
// controller and the main screen below which the pretend objects go. Families derive their own
// stage from it and add what their tests place on it.
#include <string>

#include "core/SceneStarter.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"

namespace TestSupport {

template <class Controller> struct CodeStage {
    Platform::LogCapture log;
    Platform::Runtime rt;
    Platform::SceneObject* canvas = nullptr;
    Platform::SceneObject* main = nullptr;
    Controller* controller = nullptr;
    // The frame time of Start, Frame and Frames.
    float dt = 1.0f / 60.0f;

    // screenCanvas: the canvas is a screen canvas (one UI unit per pixel unless scaled); without
    // it the canvas is a plain object at the origin.
    explicit CodeStage(const std::string& screenId, Platform::RuntimeOptions options = {},
                       bool screenCanvas = false, float canvasScale = 1)
        : rt(options) {
        Platform::Input::Reset();
        canvas = Platform::SceneObject::Create("Canvas");
        if (canvasScale != 1)
            canvas->AddComponent<Platform::CanvasScaler>().SetReferenceResolution(options.screenSize /
                                                                                  canvasScale);
        if (screenCanvas) canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* starterObj = Platform::SceneObject::Create("Starter", canvas);
        Platform::SceneObject* controllerObj = Platform::SceneObject::Create("Controller", canvas);
        main = Platform::SceneObject::Create("Main", canvas);
        controller = &controllerObj->AddComponent<Controller>();
        controller->m_screenId = screenId;
        controller->m_mainScreen = main;
        controller->m_objectRoot = &main->Rect();
        starterObj->AddComponent<Talvero::SceneStarter>().m_sceneControllerObjs = {controllerObj};
    }

    // A pretend object with a raycast image of the given size, placed by anchored position under
    // parent (the main screen when null).
    Talvero::PtdObject& ImageObj(const std::string& name, Platform::Vec2 pos, Platform::Vec2 size,
                                 Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject* o = Platform::SceneObject::Create(name, parent ? parent : main);
        o->Rect().SetSizeDelta(size);
        o->Rect().SetAnchoredPosition(pos);
        o->template AddComponent<Platform::Image>();
        return o->template AddComponent<Talvero::PtdObject>();
    }

    // The scene's first frame: the controllers start.
    void Start() { rt.Step(dt); }
    void Frame() { rt.Step(dt); }
    void Frame(float step) { rt.Step(step); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(dt);
    }
    void Frames(int n, float step) {
        for (int i = 0; i < n; ++i)
            rt.Step(step);
    }
};

} // namespace TestSupport
