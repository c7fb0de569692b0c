#pragma once
// Covers the screen while a scene loads. Active in the scene data, it shows
// from the scene's start until the first page switch closes it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class loadingpage : public eng::Component {
public:
    static inline eng::Handle<loadingpage> Obj;

    void awake() override;

    void OpenPage();
    void ClosePage();
};
