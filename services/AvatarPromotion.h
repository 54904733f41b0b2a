#pragma once

#include "platform/WindowModel.h"

#include <functional>

namespace vantor {

// The avatar promotion `Form3` ("Free Avatars in a Vantor Poker Room"): one picture, placed 300
// twips right of the lobby's left edge at the lobby's top. A click on the picture hides the
// promotion and calls onPicture (the caller opens the avatar selector).
class AvatarPromotion final : public WindowEvents
{
public:
    static constexpr const char* Name = "Form3";
    static constexpr const char* Caption = "Free Avatars in a Vantor Poker Room";
    static constexpr const char* Picture = "PromotionPicture";
    static constexpr int RightOfLobby = 300;

    AvatarPromotion();

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    void open(const Twips& lobby);
    std::function<void()> onPicture;

    void click(const std::string& control) override;

private:
    WindowModel m_model;
};

} // namespace vantor
