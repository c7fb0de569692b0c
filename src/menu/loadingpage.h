#pragma once
// Covers the screen while a scene loads. Active in the scene data, it shows
// from the scene's start until the first page switch closes it.
#include "menu/Page.h"

class loadingpage : public PageOf<loadingpage> {
public:
    void awake() override;
};
