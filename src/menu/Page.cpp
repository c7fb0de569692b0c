/*
 * Publishes the open and close calls of a page under string names.
 */
#include "menu/Page.h"

ENG_COMPONENT(Page) { r.method("OpenPage", &Page::OpenPage).method("ClosePage", &Page::ClosePage); }
