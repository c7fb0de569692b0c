/*
 * Checks which addresses are accepted as the configuration host and how the host in force is
 * chosen. One test runs a table through the address check alone; the other sets hosts in turn and
 * reads back the host and the URLs built from it.
 */
#include "platform/net/ConfigHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/Log.h"

TEST(ConfigHost, AcceptsHttpsAndPlainHttpOnlyToThisMachine) {
    struct Case {
        const char* host;
        bool accepted;
    };
    for (const Case& c : {Case{"https://config.example.net", true}, Case{"HTTPS://config.example.net:8443", true},
                          Case{"http://127.0.0.1:8080", true}, Case{"http://localhost:9000", true},
                          Case{"http://[::1]:9000", true}, Case{"http://config.example.net", false},
                          Case{"http://127.0.0.1.evil.net", false}, Case{"http://localhost.evil.net", false},
                          Case{"ftp://config.example.net", false}, Case{"config.example.net", false},
                          Case{"https://", false}, Case{"https://user@host", false}, Case{"https://h?x=1", false}}) {
        // check returns a complaint, so an empty result means the host is accepted.
        EXPECT_EQ(eng::ConfigHost::check(c.host).empty(), c.accepted) << c.host;
    }
}

TEST(ConfigHost, CommandLineBeatsEnvironmentAndARefusedHostTurnsTheConfigurationOff) {
    eng::Log::Capture log;
    setenv(std::string(eng::ConfigHost::kEnvironment).c_str(), "https://env.example.net/", 1);
    // With no command-line value the environment's host is used, its trailing slash cut so that
    // joining a path gives one slash.
    eng::ConfigHost::configure("");
    EXPECT_EQ(eng::ConfigHost::host(), "https://env.example.net");
    EXPECT_EQ(eng::ConfigHost::url("/ads2018/allcomman.xml"), "https://env.example.net/ads2018/allcomman.xml");

    eng::ConfigHost::configure("https://cli.example.net");
    EXPECT_EQ(eng::ConfigHost::host(), "https://cli.example.net");

    // A refused command-line host does not fall back to the environment, which still holds an
    // acceptable one here.
    eng::ConfigHost::configure("http://plain.example.net");
    EXPECT_EQ(eng::ConfigHost::host(), "");
    EXPECT_EQ(eng::ConfigHost::url("/ads2018/allcomman.xml"), "");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "refused"));
    unsetenv(std::string(eng::ConfigHost::kEnvironment).c_str());
    eng::ConfigHost::set("");
}
