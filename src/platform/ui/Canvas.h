#pragma once
// A screen overlay that UI objects below it draw on. Canvas units follow the
// reference resolution; scale() turns them into drawable pixels for whatever
// window size the game runs at.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace eng {

enum class CanvasScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
public:
    static constexpr Vec2 kDefaultReference{1280, 720};

    int32_t sortingOrder = 0;  // higher draws on top
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution = kDefaultReference;
    // 0 follows the width, 1 the height, between blends the two; a screen taller than
    // wide always follows the width.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;         // ConstantPixelSize only

    // Drawable size in pixels; the UI module sets it every frame.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // Canvas units to pixels.
    float scale() const;
    // Size of the canvas in canvas units.
    Vec2 size() const;
    UiRect canvasRect() const { return {0, 0, size().x, size().y}; }
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;

    // False for a canvas nested inside another one; its content then draws as
    // part of the outer canvas.
    bool isRootCanvas() const;
    static Canvas* rootOf(const GameObject& object);

    // Enabled root canvases in drawing order (sorting order, then the order they were enabled).
    static std::vector<Canvas*> drawOrder();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int screenW_ = static_cast<int>(kDefaultReference.x);
    int screenH_ = static_cast<int>(kDefaultReference.y);
    uint64_t enableSeq_ = 0;
};

}  // namespace eng
