#pragma once
// What the page switcher knows of a page: open it, close it. Every page
// publishes itself as its class's Obj when it is created.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Page : public eng::Component {
public:
    // Shows the page and does its own opening work.
    virtual void OpenPage() { gameObject().setActive(true); }
    virtual void ClosePage() { gameObject().setActive(false); }
    // A result page refuses to open over the other result of the same level.
    virtual bool refusesToOpen() const { return false; }
};

template <class Self>
class PageOf : public Page {
public:
    static inline eng::Handle<Self> Obj;

    void awake() override { Obj = static_cast<Self*>(this); }
};
