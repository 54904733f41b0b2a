/*
 * Shows a one-picture promotion window beside the lobby, and a click on the picture hides it and
 * runs onPicture when one is set.
 */
#include "services/AvatarPromotion.h"

namespace vantor {

AvatarPromotion::AvatarPromotion() : m_model(Name, Caption, {0, 0, 7200, 5400})
{
    m_model.events = this;
    m_model.centred = false;
    m_model.add(Picture, ControlKind::Picture, {0, 0, 7200, 5400}).picture = "promotion/avatars";
}

void AvatarPromotion::open(const Twips& lobby)
{
    // Example: a lobby whose left edge is at 1200 places the promotion at 1500.
    m_model.place.left = lobby.left + RightOfLobby;
    m_model.place.top = lobby.top;
    m_model.visible = true;
    m_model.touch();
}

void AvatarPromotion::click(const std::string& control)
{
    if (control != Picture) return;
    m_model.visible = false;
    m_model.touch();
    if (onPicture) onPicture();
}

} // namespace vantor
