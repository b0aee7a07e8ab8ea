/*
 * Maps a general's name to the skeleton, skin, animation, place and scale with which `BushoView`
 * draws it. The data is one constant table, searched from the start, which is enough for so few
 * rows. Place and scale belong together: the further up a general stands, the smaller it is drawn.
 */
#include "views/battlefield/busho_skeletons.hpp"

#include <algorithm>

namespace morvane {

namespace {

// The scales of the three rows. Generals who share a place serve different dynasties.
constexpr float Front = 0.25F;
// For y from -140 to -170, while the front row stands between -30 and -90.
constexpr float Middle = 0.23F;
// For y from -225 to -240.
constexpr float Back = 0.21F;

// Each row ends with skeleton family, skin and animation. Generals of one family share a skeleton
// and differ by skin, so the animation must be one that the family has. A negative x is the left
// side, where `BushoView` mirrors the figure.
constexpr BushoSkeleton SKELETONS[] = {
    {"趙雲", {150, -90}, Front, "sword", "1cyouun", "sword1"},
    {"諸葛亮", {240, -50}, Front, "fan", "2syokatsuryou", "fan1"},
    {"関羽", {160, -235}, Back, "sword", "3kannu", "sword1"},
    {"劉備", {190, -70}, Front, "sword", "4ryuubi", "sword1"},
    {"董卓", {120, -240}, Back, "sword", "5toutaku", "sword1"},
    {"曹操", {-150, -90}, Front, "sword", "6sousou", "sword1"},
    {"呂布", {-280, -225}, Back, "sword", "7ryohu", "sword1"},
    {"孫権", {-190, -70}, Front, "sword", "8sonken", "sword1"},
    {"姜維", {-160, -235}, Back, "other", "9kyoui", "other2"},
    {"馬謖", {240, -150}, Middle, "fan", "10basyoku", "fan1"},
    {"黄忠", {290, -30}, Front, "bow", "11koucyu", "bow1"},
    {"張飛", {180, -160}, Middle, "sword", "12cyouhi", "sword1"},
    {"周瑜", {-180, -160}, Middle, "sword", "13syuuyu", "sword1"},
    {"甘寧", {150, -90}, Front, "sword", "14kannnei", "sword2"},
    {"周姫", {-290, -140}, Middle, "bow", "15syuuki", "bow1"},
    {"貂蝉", {-120, -240}, Back, "sword", "16cyousen", "sword1"},
    {"関銀屏", {-130, -170}, Middle, "other", "17kannginnpei", "other1"},
    {"孫尚香（呉）", {-290, -30}, Front, "bow", "18sonsyoukou", "bow1"},
    {"王異", {130, -170}, Middle, "sword", "19oui", "sword1"},
    {"大喬", {-240, -50}, Front, "fan", "20daikyou", "fan1"},
    {"小喬", {-240, -150}, Middle, "fan", "21syoukyou", "fan1"},
    {"夏侯惇", {150, -90}, Front, "sword", "22kakouton", "sword1"},
    {"徐晃", {-130, -170}, Middle, "sword", "23jokou", "sword1"},
    {"卞夫人", {280, -225}, Back, "bow", "24benhujin", "bow1"},
    {"許チョ", {-160, -235}, Back, "other", "25kyocyo", "other3"},
    {"呂蒙", {-160, -235}, Back, "other", "26ryomou", "other2"},
    {"陸遜", {-220, -230}, Back, "other", "27rikuson", "other1"},
    {"孫尚香（蜀）", {290, -140}, Middle, "bow", "28sonsyoukou2", "bow1"},
    {"張遼", {220, -230}, Back, "other", "29cyouryou", "other2"},
    {"孫策", {-130, -170}, Middle, "sword", "30sonsaku", "sword1"},
};

} // namespace

// The name must match in full. 孫尚香 has two rows, told apart by the suffix in brackets, so the bare
// name finds neither and gives null. The result points into the table and stays valid for the
// whole run.
const BushoSkeleton* findBushoSkeleton(std::string_view name) {
    const auto* found = std::ranges::find(SKELETONS, name, &BushoSkeleton::name);
    return found == std::end(SKELETONS) ? nullptr : found;
}

} // namespace morvane
