/*
 * Builds the whole window in its constructor, with empty pages and no button connected to any
 * action, so showing it costs little beyond Qt's own work.
 */
#include "benchmarks/bare_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace korvel::bench {

BareDialog::BareDialog() {
    auto* tabs = new QTabWidget(this);
    for (const char* name : {"Korvel Rimo", "Korvel Selk", "Korvel Tarn", "Korvel Ulvo"})
        tabs->addTab(new QWidget, QString::fromLatin1(name));
    // Made without a parent: addLayout below gives it to the dialog's layout.
    auto* buttons = new QHBoxLayout;
    for (const char* name : {"Read", "Apply", "Status", "Version", "Set ID", "Get ID", "Exit"})
        buttons->addWidget(new QPushButton(QString::fromLatin1(name), this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    resize(560, 460);
}

}  // namespace korvel::bench
