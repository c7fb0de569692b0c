/*
 * Keeps pugixml behind two small classes: an element carries only pugi's raw node pointer, and
 * each lookup turns it back into a pugi node. Lookups go through siblings in document order and
 * give an empty element, list or optional when nothing matches, so calls can be chained without
 * checks in between.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace eng {

namespace {

// The const_cast only satisfies pugi's constructor; the lookups here just read.
pugi::xml_node node(const void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}

}  // namespace

std::string XmlElement::name() const { return node_ ? node(node_).name() : ""; }

XmlElement XmlElement::child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c.internal_object());
    return {};
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    // Text between tags is a sibling node too, hence the type test.
    for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.push_back(XmlElement(c.internal_object()));
    return out;
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    // An attribute that is present but blank gives an empty string, not nullopt.
    for (pugi::xml_attribute a = node(node_).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
// Elements survive a move because the pugi document stays at its heap address; the moved-from
// object holds none and must not be used.
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::string XmlDocument::parse(std::string_view text) {
    // Frees the old tree, so elements taken from an earlier parse dangle from here on.
    doc_->reset();
    const pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (result) return {};
    // A failed parse can leave a partial tree; dropping it makes root() come back empty.
    doc_->reset();
    return std::string(result.description()) + " at offset " + std::to_string(result.offset);
}

XmlElement XmlDocument::root(std::string_view name) const {
    pugi::xml_node r = doc_->document_element();
    if (!r || name != r.name()) return {};
    return XmlElement(r.internal_object());
}

}  // namespace eng
