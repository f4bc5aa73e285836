#pragma once
#include <QDialog>

#include <array>
#include <string>
#include <vector>

class ShadeButton;

// The on-screen keyboard the options page opens from an action's "..." button. Keys the
// other actions hold are greyed (see KeyPickerKeys); a click on any other ends the
// dialog with its key name. exec() gives kChosen with ChosenKey() set, kClosed for the
// Close button and kEscaped for Escape; the picker itself stores nothing.
class KeyPickerDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyPickerDialog)

public:
    static constexpr int kChosen = 0, kClosed = 1, kEscaped = 2;

    KeyPickerDialog(const std::array<std::string, 9>& boundKeys, QWidget* parent);

    const std::string& ChosenKey() const { return m_chosen; }
    // The key of that name ("NUMP8"), or null.
    ShadeButton* Key(const std::string& name) const;
    ShadeButton& CloseButton() const { return *m_close; }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_chosen;
    std::vector<std::pair<std::string, ShadeButton*>> m_keys;  // owned by Qt's parent chain
    ShadeButton* m_close = nullptr;
};
