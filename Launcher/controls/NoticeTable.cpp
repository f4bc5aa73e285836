/*
 * Supplies the fixed contents of the five notices as constant data. The text and button arrays
 * come first, and each row of kNotices ties one kind to its size, title colour, ids and spans over
 * those arrays. The spans only point at the arrays, which have static storage, so the references
 * and spans handed out stay valid for the whole run. Both accessors read the same table: one gives
 * all of it, the other picks a row by its kind.
 */
#include "Launcher/controls/NoticeTable.h"

#include <array>

namespace {

using Role = NoticeTextRole;
using Button = NoticeButtonRole;

// Rectangles are x, y, width, height in dialog units. In a notice 185 wide, a text at 10 with
// width 165 ends at 175, so 10 units stay free on either side.
constexpr NoticeText kNewMissionTexts[] = {
    {1276, Role::Title, {10, 5, 165, 20}, "Warning!"},
    {1277, Role::FirstLine, {10, 30, 165, 10}, "You are about to Start a new Mission."},
    {1278, Role::Line, {10, 45, 165, 8}, "You Will Lose your Progress in your"},
    {1279, Role::Line, {10, 54, 165, 10}, "Current Mission."},
    {1280, Role::Question, {10, 80, 165, 10}, "Do you wish to Start a New Mission?"},
};
// Yes must stay first, because the first button gets the focus. The pair covers 35 to 85 and 100
// to 150, which leaves 35 units at both ends.
constexpr NoticeButton kNewMissionButtons[] = {
    {1281, Button::Yes, {35, 100, 50, 14}, "Yes"},
    {2, Button::No, {100, 100, 50, 14}, "No"},
};

constexpr NoticeText kProfileCreatedTexts[] = {
    {1283, Role::Title, {10, 5, 165, 20}, "Congratulations!"},
    {1284, Role::FirstLine, {10, 35, 165, 10}, "Your new Profile has been created."},
    {1285, Role::Line, {10, 55, 165, 8}, "Select a Mission and Click the Play Button"},
    {1286, Role::Line, {10, 64, 165, 10}, "to Start the Game."},
};
constexpr NoticeButton kProfileCreatedButtons[] = {{1287, Button::Ok, {65, 80, 50, 14}, "OK"}};

constexpr NoticeText kNameInUseTexts[] = {
    {1289, Role::Title, {10, 5, 165, 20}, "Error!"},
    {1290, Role::FirstLine, {10, 35, 165, 10}, "Sorry, that Username is already in use."},
    {1291, Role::Line, {10, 55, 165, 8}, "Please enter in a different Username."},
};
constexpr NoticeButton kNameInUseButtons[] = {{1293, Button::Ok, {65, 80, 50, 14}, "OK"}};

constexpr NoticeText kKeyInUseTexts[] = {
    {1294, Role::Title, {10, 5, 165, 20}, "Error!"},
    {1295, Role::FirstLine, {10, 35, 165, 10}, "Sorry, this Key is already being used."},
    {1296, Role::Line, {10, 55, 165, 8}, "Please select a different key."},
};
constexpr NoticeButton kKeyInUseButtons[] = {{1297, Button::Ok, {65, 80, 50, 14}, "OK"}};

// Ids do not follow from the position: 1302 and 1303 belong to the button and the background, so
// the last text has 1304.
constexpr NoticeText kMissionCompletedTexts[] = {
    {1299, Role::Title, {10, 5, 165, 20}, "Well Done!"},
    {1300, Role::FirstLine, {10, 35, 165, 10}, "You have already completed this Mission."},
    {1301, Role::Line, {10, 54, 165, 8}, "Why don't you try another one, or"},
    {1304, Role::Line, {10, 63, 165, 8}, "select a level to replay for a better score?"},
};
constexpr NoticeButton kMissionCompletedButtons[] = {{1302, Button::Ok, {65, 80, 50, 14}, "OK"}};

constexpr RgbColor kOrange{255, 100, 17};
constexpr RgbColor kGreen{0, 220, 0};
constexpr RgbColor kRed{255, 0, 0};

const std::array<NoticeSpec, 5> kNotices = {{
    {NoticeKind::NewMission, 586, 185, 120, kOrange, 1282, kNewMissionTexts, kNewMissionButtons},
    {NoticeKind::ProfileCreated, 587, 185, 100, kGreen, 1288, kProfileCreatedTexts, kProfileCreatedButtons},
    {NoticeKind::NameInUse, 588, 185, 100, kRed, 1292, kNameInUseTexts, kNameInUseButtons},
    {NoticeKind::KeyInUse, 589, 185, 100, kRed, 1298, kKeyInUseTexts, kKeyInUseButtons},
    {NoticeKind::MissionCompleted, 590, 185, 100, kGreen, 1303, kMissionCompletedTexts, kMissionCompletedButtons},
}};

}  // namespace

std::span<const NoticeSpec> NoticeSpecs()
{
    return kNotices;
}

// The kind is the index itself, NewMission 0 up to MissionCompleted 4, with no range check, so
// only the named kinds may be passed.
const NoticeSpec& NoticeSpecFor(NoticeKind kind)
{
    // Rows are in the order of the kinds (a test walks them).
    return kNotices[static_cast<size_t>(kind)];
}
