/*
 * Builds the borderless, always-on-top info window at a fixed 284 by 108 size, centred on the
 * primary screen; its abort button sets Cancelled and closes the window.
 */
#include "app/form_minfo.h"

#include "ui_form_minfo.h"

#include <QGuiApplication>
#include <QScreen>

TFormMInfo::TFormMInfo(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TFormMInfo>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(284, 108);
    ui_->Progress->setRange(0, 100);
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(ui_->BtAbbruch, &QPushButton::clicked, this, &TFormMInfo::BtAbbruchClick);
}

TFormMInfo::~TFormMInfo() = default;

void TFormMInfo::BtAbbruchClick()
{
    Cancelled = true;
    close();
}
