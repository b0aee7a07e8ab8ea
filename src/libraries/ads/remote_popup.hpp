#pragma once

#include "libraries/ads/remote_popups.hpp"
#include "platform/web/pictures.hpp"
#include "platform/web/text_budget.hpp"

#include <deque>
#include <set>

namespace morvane {

// One popup of the server's design. It is built out of sight, one element a frame and each as soon as its
// pictures are there, and shown after the last. One with an element that can never be built is never shown.
class RemotePopup : public Group {
public:
    RemotePopup(Group& parent, RemotePopups& owner, const Json& elements);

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
    std::shared_ptr<Texture> pictureOf(const std::string& url);

    void release(const Json& element);
    void act(const std::string& word, const Json& parameter);
    void show();
    void close();
    void onRemove() override;

    RemotePopups& owner_;
    const AdServices& services_;
    std::shared_ptr<const Json> elements_;
    std::size_t next_ = 0;
    Task builder_;
    std::set<std::string> asked_;
    std::deque<std::string> toDownload_;
    int downloading_ = 0;
    // The URLs whose files are there.
    std::set<std::string> found_;
    Pictures pictures_;
    TextBudget textBudget_;
    // What is drawn. An action can remove it while later elements have still to take effect.
    Ref<Group> sheet_;
    bool isHidingAds_ = false;
};

} // namespace morvane
