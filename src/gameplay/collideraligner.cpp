/*
 * Builds one list of objects, the authored _Allobjs followed by the children of Parentobj, and
 * places a copy of Colliderobj at each. An empty entry is skipped with a warning and the rest
 * still get theirs.
 */
#include "gameplay/collideraligner.h"

#include <string>

#include "platform/app/Log.h"
#include "platform/core/World.h"

void collideraligner::start() {
    const std::string where = "collideraligner on " + gameObject().path();
    if (eng::GameObject* group = Parentobj.get()) {
        // Duplicates are not filtered: a child that is also authored in the list gets two copies.
        for (eng::GameObject* child : group->children()) _Allobjs.emplace_back(child);
    } else {
        eng::Log::warning(where + ": field Parentobj is not set; only the authored _Allobjs get copies");
    }
    eng::GameObject* original = Colliderobj.get();
    if (!original) {
        if (!_Allobjs.empty()) eng::Log::error(where + ": field Colliderobj is not set; no collider copies made");
        return;
    }
    const eng::Quat rotation = eng::Quat::euler(Rotationvalue);
    const size_t count = _Allobjs.size();
    for (size_t i = 0; i < count; ++i) {
        eng::GameObject* entry = _Allobjs[i].get();
        if (!entry) {
            eng::Log::warning(where + ": _Allobjs[" + std::to_string(i) + "] is empty; skipped");
            continue;
        }
        eng::GameObject* copy = world().instantiate(*original, entry->transform().position(), eng::Quat{});
        if (!copy) continue;
        copy->setParent(entry, true);
        // Set after parenting so that the entry's own turn does not add to it; under an entry
        // turned 90 degrees, a zero Rotationvalue still leaves the copy unturned in the world.
        copy->transform().setRotation(rotation);
        copy->setName("Dummycollider");
    }
}

ENG_COMPONENT(collideraligner) {
    r.field("Colliderobj", &collideraligner::Colliderobj)
        .field("Parentobj", &collideraligner::Parentobj)
        .field("_Allobjs", &collideraligner::_Allobjs)
        .field("Rotationvalue", &collideraligner::Rotationvalue);
}
