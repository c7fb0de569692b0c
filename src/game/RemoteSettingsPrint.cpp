/*
 * Waits frame by frame for the XML reader to settle, then prints the hub's settings once and
 * stops; missing objects or a timeout stop it with exit code 1.
 */
#include "game/RemoteSettingsPrint.h"

#include "platform/app/Log.h"
#include "services/AdManager.h"
#include "services/XMLReader.h"

bool RemoteSettingsPrint::afterFrame(eng::World&, std::FILE* out) {
    ++frames_;
    AdManager* hub = AdManager::instance.get();
    XMLReader* reader = XMLReader::instance.get();
    if (!hub || !reader) {
        eng::Log::error("--print-remote-settings: the first scene holds no AdManager and XMLReader");
        exitCode_ = 1;
        return false;
    }
    if (!reader->settled() && frames_ < kMaxFrames) return true;
    // An unsettled reader gets here only at frame 7200, the limit.
    if (!reader->settled()) {
        eng::Log::error("--print-remote-settings: the configuration did not settle in time");
        exitCode_ = 1;
        return false;
    }
    std::fprintf(out, "%s\n", hub->toJson().c_str());
    std::fflush(out);
    return false;
}
