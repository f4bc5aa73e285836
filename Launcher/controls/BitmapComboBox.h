#pragma once
#include <QComboBox>
#include <QImage>
#include <QRect>

// A drop-down list whose items each show a small picture and then a text (the
// registration dialog's countries with their flags). The pictures stay the caller's:
// the list keeps a pointer to each, and the caller keeps them alive while it shows them.
// Every item, and the selection field, is as high as the tallest picture so far + 6;
// texts line up in one column, the widest picture + 4 pixels from the item's left edge.
class BitmapComboBox : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BitmapComboBox)

public:
    explicit BitmapComboBox(QWidget* parent = nullptr);

    // InsertBitmap at the end.
    int AddBitmap(const QImage* bitmap, const QString& text = {});
    // Inserts the text (and the picture) at `index` (-1: at the end); grows the items
    // to the picture. Answers the new item's index, or -1 for an index past the end,
    // which stores nothing and changes no size.
    int InsertBitmap(int index, const QImage* bitmap, const QString& text = {});
    // Raises the widest and tallest picture sizes to these where larger and sets every
    // item's height and the selection field's to the tallest + 6.
    void GrowItems(int width, int height);

    int MaxBitmapWidth() const { return m_maxBitmapWidth; }
    int MaxBitmapHeight() const { return m_maxBitmapHeight; }
    int ItemHeight() const { return m_maxBitmapHeight + 6; }
    const QImage* BitmapAt(int index) const;

    // Where an item's picture and text go in `item`: with a text, the picture at
    // left + 2, centred down by item height / 2 − tallest / 2, and the text from
    // left + widest + 4; without one, the picture centred in the item.
    struct ItemLayout {
        QPoint bitmapTopLeft;
        QRect textRect;
    };
    ItemLayout LayOutItem(const QRect& item, QSize bitmap, bool hasText) const;

    // Draws one item as the list shows it (selection field or drop-down row).
    void PaintItem(QPainter& painter, const QRect& item, int index, bool selected, bool hasFocus) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_maxBitmapWidth = 0;
    int m_maxBitmapHeight = 0;
};
