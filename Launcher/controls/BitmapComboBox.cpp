/*
 * Draws a combo box whose items are a bitmap with an optional text beside it. Inserting an item
 * stores the bitmap's address as item data and grows the shared maximum bitmap size, from which
 * the control's height and the text column follow. The closed field (paintEvent) and the drop-down
 * rows (the item delegate) both paint through PaintItem, so they look alike.
 */
#include "Launcher/controls/BitmapComboBox.h"

#include "Launcher/controls/ControlPainting.h"
#include "Launcher/controls/ControlLook.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kFieldFrame = 3;     // the sunken frame around the selection field
constexpr int kDropButtonWidth = 16;

// The drop-down rows, drawn by the combo box itself and as high as its items.
class BitmapItemDelegate final : public QStyledItemDelegate {
public:
    // The combo box is also the delegate's parent and deletes it, as setItemDelegate takes no
    // ownership.
    explicit BitmapItemDelegate(BitmapComboBox& combo) : QStyledItemDelegate(&combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_combo.PaintItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0,
                          (option.state & QStyle::State_HasFocus) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_combo.ItemHeight()};
    }

private:
    BitmapComboBox& m_combo;
};

}  // namespace

BitmapComboBox::BitmapComboBox(QWidget* parent) : QComboBox(parent)
{
    setFont(DialogFont());
    setItemDelegate(new BitmapItemDelegate(*this));
}

int BitmapComboBox::AddBitmap(const QImage* bitmap, const QString& text)
{
    return InsertBitmap(count(), bitmap, text);
}

int BitmapComboBox::InsertBitmap(int index, const QImage* bitmap, const QString& text)
{
    // -1 appends, and so does an index equal to the count: with 3 items, 3 is accepted and 4 is
    // refused.
    if (index < -1 || index > count())
        return -1;
    const int at = index == -1 ? count() : index;
    // Only the address is kept, so the image must outlive its item. BitmapAt reads it back as the
    // same integer type.
    insertItem(at, text, QVariant::fromValue(reinterpret_cast<quintptr>(bitmap)));
    if (bitmap)
        GrowItems(bitmap->width(), bitmap->height());
    return at;
}

void BitmapComboBox::GrowItems(int width, int height)
{
    // The maxima only grow, so one large bitmap sets the size for all items.
    m_maxBitmapWidth = std::max(m_maxBitmapWidth, width);
    m_maxBitmapHeight = std::max(m_maxBitmapHeight, height);
    // The frame is added above and below, which leaves paintEvent a field exactly ItemHeight()
    // high.
    setFixedHeight(ItemHeight() + 2 * kFieldFrame);
    view()->doItemsLayout();  // the rows take their new height at once
    update();
}

const QImage* BitmapComboBox::BitmapAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<const QImage*>(itemData(index).value<quintptr>());
}

BitmapComboBox::ItemLayout BitmapComboBox::LayOutItem(const QRect& item, QSize bitmap, bool hasText) const
{
    if (!hasText) {
        // Without text the bitmap is centred by its own size: 32 pixels wide in an item 100 wide,
        // it starts at 34.
        return {QPoint(item.left() + item.width() / 2 - bitmap.width() / 2,
                       item.top() + item.height() / 2 - bitmap.height() / 2),
                QRect()};
    }
    // Measured from the widest bitmap, so the texts of all rows line up. With a maximum width of
    // 16 the text starts at 20, two pixels after the widest bitmap, which spans 2 to 17.
    const int textLeft = item.left() + m_maxBitmapWidth + 4;
    return {QPoint(item.left() + 2, item.top() + item.height() / 2 - m_maxBitmapHeight / 2),
            QRect(textLeft, item.top(), item.left() + item.width() - textLeft, item.height())};
}

void BitmapComboBox::PaintItem(QPainter& painter, const QRect& item, int index, bool selected, bool hasFocus) const
{
    const bool enabled = isEnabled();
    RgbColor ink = classic::kDisabledGrey;
    // A disabled item fills no background: the one paintEvent has laid down shows through.
    if (enabled) {
        painter.fillRect(item, ToQColor(selected ? classic::kHighlight : classic::kWindow));
        ink = selected ? classic::kHighlightText : classic::kWindowText;
    }
    const QImage* bitmap = BitmapAt(index);
    if (bitmap && !bitmap->isNull()) {
        const QString text = itemText(index);
        const ItemLayout layout = LayOutItem(item, bitmap->size(), !text.isEmpty());
        painter.drawImage(layout.bitmapTopLeft, *bitmap);
        if (!text.isEmpty()) {
            painter.setFont(font());
            painter.setPen(ToQColor(ink));
            painter.drawText(layout.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
    if (enabled && hasFocus) {
        QPen dotted(ToQColor(classic::kWindowText), 1, Qt::DotLine);
        painter.setPen(dotted);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to stay inside the item.
        painter.drawRect(item.adjusted(0, 0, -1, -1));
    }
}

void BitmapComboBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, ToQColor(isEnabled() ? classic::kWindow : classic::kButtonFace));
    Draw3dRect(painter, all, classic::kButtonShadow, classic::kButtonHighlight);
    Draw3dRect(painter, all.adjusted(1, 1, -1, -1), classic::kDarkShadow, classic::kButtonFace);
    const QRect inner = all.adjusted(kFieldFrame, kFieldFrame, -kFieldFrame, -kFieldFrame);
    // QRect::right() is the last column inside, hence the + 1: with inner from 3 to 96 the button
    // starts at 81 and the field ends at 80.
    const QRect button(inner.right() - kDropButtonWidth + 1, inner.top(), kDropButtonWidth, inner.height());
    const QRect field(inner.left(), inner.top(), inner.width() - kDropButtonWidth, inner.height());
    // The closed field shows its item highlighted only while the control has the focus; with no
    // current item it stays blank.
    if (currentIndex() >= 0)
        PaintItem(painter, field, currentIndex(), hasFocus(), hasFocus());
    // Painted after the field, so the button covers a bitmap too wide for it.
    painter.fillRect(button, ToQColor(classic::kButtonFace));
    Draw3dRect(painter, button, classic::kButtonHighlight, classic::kDarkShadow);
    // The arrow: a small filled triangle pointing down.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(isEnabled() ? classic::kButtonText : classic::kButtonShadow));
    const QPoint c = button.center();
    const QPoint arrow[] = {QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 4, c.y() - 1), QPoint(c.x(), c.y() + 3)};
    painter.drawPolygon(arrow, 3);
}
