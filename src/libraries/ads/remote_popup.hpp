#pragma once

#include "libraries/ads/remote_popups.hpp"
#include "platform/web/pictures.hpp"
#include "platform/web/text_budget.hpp"

#include <deque>
#include <set>

namespace morvane {

// One popup of the server's design. It is built out of sight, one element a frame and each as soon as its
// pictures are there, and shown after the last. One with an element that can never be built is never shown.
// It is shown whole or not at all: the pictures that it has found stay pinned in the folder until it is
// built, and one that cannot be kept there, or read, or decoded within the budget of pictures from outside,
// refuses the whole popup, which says so in one line.
class RemotePopup : public Group {
public:
    // `url` is where it came from.
    RemotePopup(Group& parent, RemotePopups& owner, const Json& elements, std::string url);

private:
    void checkDownload(const std::string& url);
    void downloadNext();
    bool isResolved(const Json& element) const;
    void buildNext();
    void build(const Json& element);
    void addImage(const Json& element);
    void addText(const Json& element);
    void addRect(const Json& element);
    void post(const Json& element);
    // Null, once the popup is refused, if the picture cannot be had.
    std::shared_ptr<Texture> pictureOf(const std::string& url);
    // It can never be shown, so it need pin nothing.
    void giveUp();
    void refuse(const std::string& reason);

    void release(const Json& element);
    void act(const std::string& word, const Json& parameter);
    void show();
    void close();
    void onRemove() override;

    RemotePopups& owner_;
    const AdServices& services_;
    const std::string url_;
    std::shared_ptr<const Json> elements_;
    std::size_t next_ = 0;
    Task builder_;
    std::set<std::string> asked_;
    std::deque<std::string> toDownload_;
    int downloading_ = 0;
    // The URLs whose files are there.
    std::set<std::string> found_;
    std::vector<PopupPictures::Pin> pins_;
    bool hasGivenUp_ = false;
    Pictures pictures_;
    TextBudget textBudget_;
    // What is drawn. An action can remove it while later elements have still to take effect.
    Ref<Group> sheet_;
    bool isHidingAds_ = false;
};

} // namespace morvane
