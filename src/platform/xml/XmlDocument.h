#pragma once
// A parsed XML document with lookup of elements by name and of attributes,
// so that game code never sees the parser's own types.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace eng {

class XmlDocument;

// A view of one element; empty (false) when a lookup found nothing. Valid
// while its document lives.
class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }
    std::string name() const;
    // First child element of that name; empty when there is none.
    XmlElement child(std::string_view name) const;
    std::vector<XmlElement> children() const;
    std::optional<std::string> attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

private:
    friend class XmlDocument;
    explicit XmlElement(const void* node) : node_(node) {}
    const void* node_ = nullptr;  // a pugi::xml_node_struct
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Empty on success, else the parser's reason with the byte offset.
    std::string parse(std::string_view text);
    // The root element of that name; empty when the document's root is another.
    XmlElement root(std::string_view name) const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace eng
