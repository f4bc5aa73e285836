#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;

// The small window that shows how far the sending of scores has come: a caption with
// the share sent ("Uploading High Scores...  (43%)") over a bar, and a Cancel button
// under it. It opens centred on the screen as soon as it is made and has no close
// button; Cancel (or Escape) asks its owner to stop, and it goes when its owner
// deletes it.
class UploadProgressDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UploadProgressDialog)

public:
    explicit UploadProgressDialog(QWidget* parent);

    QProgressBar& Bar() const { return *m_bar; }
    QPushButton& CancelButton() const { return *m_cancel; }
    // The bar runs from 0 to `total`, starting at `position`.
    void Start(int total, int position);
    // Moves the bar on by `step` (never past its end) and shows `caption`.
    void Advance(int step, const QString& caption);

    void reject() override { emit cancelled(); }

signals:
    void cancelled();

private:
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};
