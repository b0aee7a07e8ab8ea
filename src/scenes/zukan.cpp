/*
 * Stacks two popups on one overlay: the encyclopedia, turned to the given general's page if there
 * is one, then the tutorial popup.
 */
#include "scenes/zukan.hpp"

#include "models/fighter.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/zukan/popup_zukan.hpp"

namespace morvane {

ZukanScene::ZukanScene(Group& parent, const Context& context, const Busho* busho) : Scene(parent) {
    auto& zukan = add<ZukanPopup>(context);
    if (busho)
        zukan.openBusho(*busho);
    add<PopupTutorialView>(context, context.fighter).show(TutorialType::Zukan);
}

} // namespace morvane
