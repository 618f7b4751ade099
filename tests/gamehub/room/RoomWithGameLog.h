#pragma once
// The end-to-end room fixture with the demo game's log: a game the lobby
// starts writes what it hears into the lobby's folder (HUB_DEMO_GAME_LOG),
// where the crowd test and the lobby's crowd benchmark read it.
#include "RoomEndToEndFixture.h"

#include <string>

namespace room_e2e {

class RoomWithGameLog : public RoomEndToEnd {
protected:
    void SetUp() override
    {
        RoomEndToEnd::SetUp();
        if (lobby_ != nullptr) gameLog_ = lobby_->File("demo game.log");
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", gameLog_.c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", nullptr);
        RoomEndToEnd::TearDown();
    }

    // The game's log lines that start with head.
    int GameCount(const std::string& head) const
    {
        const std::string log = "\n" + ReadAll(gameLog_);
        int count = 0;
        for (std::size_t at = log.find("\n" + head); at != std::string::npos; at = log.find("\n" + head, at + 1)) ++count;
        return count;
    }

    std::string gameLog_;
};

}  // namespace room_e2e
