/*
 * Fetches adverts in two downloads, first the inventory document and then the picture of the
 * chosen entry. Each load queues a job, and poll moves it on without waiting until it succeeds or
 * fails. The callback then gets either the advert or an error text.
 */
#include "platform/ads/HouseAdLoader.h"

#include <charconv>

#include "platform/core/FloatChars.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"
#include "platform/xml/XmlDocument.h"

namespace eng {

namespace {

const char* elementName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

// Accepts a whole number text above 0 and up to 120: "8" gives 8, while "0", "121" and "5s" give
// the default of 5. The negated test also catches NaN.
float parseSeconds(const std::optional<std::string>& text) {
    if (!text || text->empty()) return HouseAdLoader::kDefaultRewardSeconds;
    float v = 0;
    auto [end, ec] = floatFromChars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size() || !(v > 0) || v > 120)
        return HouseAdLoader::kDefaultRewardSeconds;
    return v;
}

}  // namespace

HouseAdLoader::HouseAdLoader(std::string inventoryPath) : inventoryPath_(std::move(inventoryPath)) {}
HouseAdLoader::~HouseAdLoader() = default;

void HouseAdLoader::load(AdKind kind, Done done) {
    auto job = std::make_unique<Job>();
    job->kind = kind;
    job->done = std::move(done);
    job->ad.kind = kind;
    const std::string url = ConfigHost::url(inventoryPath_);
    // With no host the request stays null and the next poll reports the failure, so done never
    // runs inside load itself.
    if (!url.empty()) job->inventory = WebRequest::get(url);
    jobs_.push_back(std::move(job));
}

void HouseAdLoader::poll() {
    // done() may start a new load: walk a snapshot.
    std::vector<std::unique_ptr<Job>> current;
    current.swap(jobs_);
    // Unfinished jobs go back into jobs_, next to any that a callback has just added; those wait
    // for the next poll.
    for (auto& job : current)
        if (!advance(*job)) jobs_.push_back(std::move(job));
}

// A null picture request marks the first stage, a set one the second. The fail helper calls done
// and returns true, which drops the job.
bool HouseAdLoader::advance(Job& job) {
    auto fail = [&](const std::string& why) {
        job.done(std::nullopt, inventoryPath_ + ": " + why);
        return true;
    };
    if (!job.inventory) return fail("no configuration host");
    if (!job.picture) {
        if (!job.inventory->isDone()) return false;
        if (!job.inventory->ok()) return fail(job.inventory->error());
        XmlDocument doc;
        if (std::string err = doc.parse(job.inventory->body()); !err.empty()) return fail(err);
        XmlElement root = doc.root("houseads");
        if (!root) return fail("root element is not houseads");
        std::vector<XmlElement> entries;
        // Entries without a picture are left out here, which is what lets the code below
        // dereference img and read its first character.
        for (const XmlElement& e : root.children())
            if (e.name() == elementName(job.kind) && !e.attribute("img").value_or("").empty()) entries.push_back(e);
        if (entries.empty()) return fail(std::string("no ") + elementName(job.kind) + " advert");
        int& next = next_[job.kind == AdKind::Rewarded ? 1 : 0];
        // Each kind has its own counter. With 3 entries and a counter of 4, 4 % 3 picks index 1,
        // the second one. The remainder is taken on every load, since the document is fetched anew
        // and may have changed length.
        const XmlElement& entry = entries[static_cast<size_t>(next) % entries.size()];
        // Counted when chosen, not when shown, so a picture that fails does not block the turn of
        // the next entry.
        ++next;
        std::string img = *entry.attribute("img");
        if (img.front() == '/') img = ConfigHost::url(img);
        job.ad.link = entry.attribute("link").value_or("");
        job.ad.seconds = job.kind == AdKind::Rewarded ? parseSeconds(entry.attribute("seconds")) : 0;
        job.picture = WebRequest::get(img);
        return false;
    }
    if (!job.picture->isDone()) return false;
    if (!job.picture->ok()) return fail(job.picture->error());
    Image image;
    if (std::string err = image.decode(job.picture->body(), job.picture->url()); !err.empty()) return fail(err);
    job.ad.picture = Pictures::add(std::move(image));
    job.done(job.ad, "");
    return true;
}

}  // namespace eng
