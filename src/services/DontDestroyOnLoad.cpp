/*
 * Keeps one object across scene loads, using the name of its root to recognise a later copy, which
 * is destroyed.
 */
#include "services/DontDestroyOnLoad.h"

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void DontDestroyOnLoad::awake() {
    eng::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    for (eng::GameObject* kept : world().roots()) {
        // Roots already due for destruction do not count, otherwise a dying object would cause the
        // new copy to be dropped as well.
        if (kept == root || !kept->dontDestroyOnLoad() || kept->destroyPending() || kept->name() != root->name()) continue;
        // Inactive at once, so nothing below this component wakes in the copy.
        root->setActive(false);
        world().destroy(root);
        eng::Log::info("---- " + root->name() + " is already kept from an earlier scene; this scene's copy is dropped");
        return;
    }
    world().setDontDestroyOnLoad(&gameObject());
}

ENG_COMPONENT(DontDestroyOnLoad) {}
