#include "shell/frame/Form.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLayout>
#include <QWindow>
#include <cmath>
#include <utility>

#include "shell/controls/Fonts.h"
#include "shell/frame/MenuBar.h"
#include "shell/platform/DialogOwner.h"

namespace shell {

Qt::WindowFlags DialogFrameFlags() {
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// ---- TForm ----------------------------------------------------------------

TForm::TForm(QWidget* owner, Qt::WindowFlags flags, double scale)
    : QWidget(owner, flags), layout_(new QVBoxLayout(this)), client_(new QWidget(this)), scale_(scale) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(client_);
    // Forms and labels are painted in the system's button-face colour.
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
    setFont(WindowFont("MS Sans Serif", 11));
}

TMenuBar* TForm::menuBar() {
    if (!menuBar_) {
        menuBar_ = new TMenuBar(this);
        layout_->setMenuBar(menuBar_);
    }
    return menuBar_;
}

int TForm::Scaled(int pixels) const { return static_cast<int>(std::lround(pixels * scale_)); }

void TForm::SetClientSize(int width, int height) {
    client_->setFixedSize(Scaled(width), Scaled(height));
    layout_->setSizeConstraint(QLayout::SetFixedSize);  // the user cannot resize the frame
    layout_->activate();
}

void TForm::SetDesignedPosition(int left, int top) {
    // Qt places windows in its own units, which are larger than the screen's
    // pixels at high dpi; the window system's own placing corrects the
    // rounding where there is one (ShowWindow).
    designedPosition_ = QPoint(left, top);
    move(ToQtUnits(QPoint(left, top), devicePixelRatioF()));
}

QPoint ToQtUnits(QPoint screenPixels, double devicePixelRatio) {
    return {static_cast<int>(std::lround(screenPixels.x() / devicePixelRatio)),
            static_cast<int>(std::lround(screenPixels.y() / devicePixelRatio))};
}

void TForm::SetDefaultButton(QPushButton* button) {
    DefaultButton = button;
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
}

void TForm::FitWhenShown(QLabel* label, int designedWidth) { pendingFits_.push_back({label, designedWidth}); }

void TForm::FitLabels() {
    for (const PendingFit& fit : std::exchange(pendingFits_, {})) {
        QLabel* label = fit.label;
        if (!label) continue;
        label->adjustSize();  // labels size themselves to their text
        // A double blank leaves room for something drawn into it (the
        // formula's dot between "m" and "a"). Where the substitute font sets
        // such a text narrower than designed, its blanks are widened so that
        // the words keep their places.
        const QString text = label->text();
        const int designed = Scaled(fit.designedWidth);
        const int natural = label->width();
        if (text.contains(QStringLiteral("  ")) && natural < designed) {
            // Not every blank takes the extra spacing (runs of blanks count
            // once), so the gain per unit is measured before it is set.
            QFont font = label->font();
            font.setWordSpacing(1.0);
            const double gain =
                QFontMetricsF(font).horizontalAdvance(text) - QFontMetricsF(label->font()).horizontalAdvance(text);
            if (gain > 0) {
                font.setWordSpacing((designed - natural) / gain);
                label->setFont(font);
                label->adjustSize();
            }
        }
    }
}

void TForm::showEvent(QShowEvent* event) {
    // Sent before the window is mapped: the state reaches the window manager with it.
    if (!IsMainWindow) platform::MakeDialogOf(*this, owner_);  // one taskbar entry for the program
    FitLabels();
    hasBeenShown_ = true;
    QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    // The title bar's close button and Alt+F4 come here.
    event->ignore();
    emit CloseRequested();
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && DefaultButton && DefaultButton->isEnabled()) {
        DefaultButton->click();
        return;
    }
    // Escape, and everything else no control took, does nothing here.
    event->accept();
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit Activated();
    if (event->type() == QEvent::WindowStateChange) emit MinimisedChanged(isMinimized());
    QWidget::changeEvent(event);
}

}  // namespace shell
