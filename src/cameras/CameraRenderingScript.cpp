/*
 * Applies view distances for layers 24 to 31 once, at start.
 */
#include "cameras/CameraRenderingScript.h"

#include "cameras/LayerDistances.h"

void CameraRenderingScript::start() {
    LayerDistances::apply({{24, 200}, {25, 150}, {26, 100}, {27, 80}, {28, 50}, {29, 80}, {30, 50}, {31, 50}});
}

ENG_COMPONENT(CameraRenderingScript) {}
