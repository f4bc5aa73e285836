// The window's player lists over a player file of many players: the file read once at
// start, every list holding every player in the lists' order, each entry its own player.
#include "LauncherWindowFixture.h"

#include "Launcher/PlayerStore.h"
#include "Launcher/window/MissionStatusPage.h"
#include "Launcher/window/NewGamePage.h"
#include "Launcher/window/PlayerListModel.h"
#include "Launcher/window/ScoresPage.h"
#include "Launcher/window/SingleLevelPage.h"

#include <QLineEdit>

#include <sys/inotify.h>
#include <unistd.h>

namespace window_test {
namespace {

// Counts the times a file is opened while it lives (inotify: any program, any path).
class OpenCounter final {
public:
    explicit OpenCounter(const std::filesystem::path& file)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(inotify_add_watch(m_fd, file.c_str(), IN_OPEN), 0) << file;
    }
    ~OpenCounter() { ::close(m_fd); }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    int Opens()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                m_opens += (event->mask & IN_OPEN) ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return m_opens;
    }

private:
    int m_fd;
    int m_opens = 0;
};

class PlayerListsTest : public LauncherWindowTest {
protected:
    // `count` players whose names come in no order, with names alike in all but case
    // and names of letters beyond ASCII among them; one record is damaged.
    void WriteManyPlayers(int count)
    {
        std::vector<uint8_t> bytes;
        const char* const stems[] = {"player", "Player", "PLAYER", "\xC9mile", "\xE9mile", "Zo\xEB", "zo\xEB", "bob"};
        for (int i = 0; i < count; ++i) {
            PlayerRecord player;
            char id[16];
            std::snprintf(id, sizeof id, "P%07d", i);
            player.playerId = RecordIdFromText(id);
            player.name = std::string(stems[i % std::size(stems)]) + " " + std::to_string((i * 7919L) % 1000);
            const std::vector<uint8_t> record = player.Encode();
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        bytes[kDamaged * PlayerRecord::kSize + 8] = 0;  // an empty name
        m_install.Write("Data/Profiles/U.dbf", bytes);
    }
    static constexpr size_t kDamaged = 7;
};

TEST_F(PlayerListsTest, ALargePlayerFileIsReadOnceAndEveryListHoldsEveryPlayerInOrder)
{
    constexpr int kPlayers = 3000;
    WriteManyPlayers(kPlayers);
    OpenCounter opens(m_install / "Data/Profiles/U.dbf");
    Open();
    QApplication::processEvents();  // the start-up box, told once the window shows
    EXPECT_EQ(opens.Opens(), 1);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Data\\Profiles\\U.dbf: player 8 cannot be right: the name is empty");

    const QComboBox* lists[] = {&Window().NewGame().PlayerList(), &Window().MissionStatus().PlayerList(),
                                &Window().SingleLevel().PlayerList(), &Window().Scores().PlayerList()};
    const PlayerRoster& roster = Window().Roster();
    for (const QComboBox* list : lists) {
        ASSERT_EQ(list->count(), kPlayers);
        EXPECT_EQ(list->currentIndex(), 0);
        std::vector<bool> seen(kPlayers, false);
        for (int row = 0; row < list->count(); ++row) {
            const size_t slot = static_cast<size_t>(list->itemData(row).toULongLong());
            ASSERT_LT(slot, roster.Count());
            EXPECT_FALSE(seen[slot]) << slot;
            seen[slot] = true;
            EXPECT_EQ(list->itemText(row).toLatin1().toStdString(), roster.Slot(slot)->name);
            if (row > 0) {
                const QString before = list->itemText(row - 1), here = list->itemText(row);
                const int folded = QString::compare(before, here, Qt::CaseInsensitive);
                EXPECT_TRUE(folded < 0 || (folded == 0 && QString::compare(before, here) <= 0))
                    << before.toStdString() << " / " << here.toStdString();
            }
        }
    }

    // A new player takes its sorted place in every list and is chosen in each.
    if (Window().ShownPage() != LauncherPage::NewGame)
        ClickColumn(LauncherPage::NewGame);
    Type(Window().NewGame().NameEdit(), "player 500a");
    Click(Window().NewGame().CreateButton());
    const int place = Window().NewGame().PlayerList().currentIndex();
    ASSERT_GT(place, 0);
    for (const QComboBox* list : lists) {
        ASSERT_EQ(list->count(), kPlayers + 1);
        EXPECT_EQ(list->currentIndex(), place);
        EXPECT_EQ(list->currentText(), "player 500a");
        EXPECT_EQ(list->currentData().toULongLong(), static_cast<qulonglong>(kPlayers));
        EXPECT_EQ(QString::compare(list->itemText(place - 1), "player 500a", Qt::CaseInsensitive), -1);
    }
}

// The lists sort Latin-1 names without a QString each; they must agree with Qt's own
// comparison (case folded, then the character codes) for every pair of characters,
// and for names of different lengths.
TEST(PlayerListModel, SortsLatin1NamesAsQtComparesThem)
{
    const auto qtSortsBefore = [](const std::string& a, const std::string& b) {
        const QString x = QString::fromLatin1(a.data(), static_cast<qsizetype>(a.size()));
        const QString y = QString::fromLatin1(b.data(), static_cast<qsizetype>(b.size()));
        const int folded = QString::compare(x, y, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(x, y, Qt::CaseSensitive) < 0;
    };
    int disagreements = 0;
    for (int a = 1; a < 256; ++a)
        for (int b = 1; b < 256; ++b) {
            const std::string x(1, static_cast<char>(a)), y(1, static_cast<char>(b));
            if (PlayerListModel::SortsBefore(x, y) != qtSortsBefore(x, y) && ++disagreements < 5)
                ADD_FAILURE() << "characters " << a << " and " << b;
        }
    EXPECT_EQ(disagreements, 0);
    const std::pair<std::string, std::string> names[] = {
        {"Ann", "ann"}, {"ann", "Anna"}, {"ANNA", "ann"}, {"\xB5m", "zz"}, {"", "a"}, {"a", ""}, {"Bob", "Bob"},
    };
    for (const auto& [a, b] : names) {
        SCOPED_TRACE(a + " / " + b);
        EXPECT_EQ(PlayerListModel::SortsBefore(a, b), qtSortsBefore(a, b));
    }
}

}  // namespace
}  // namespace window_test
