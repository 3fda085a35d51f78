#include "app/bt.h"

#include "platform/conventions.h"
#include "records/failure.h"
#include "records/record_file.h"
#include "records/shell_records.h"

namespace app {

using namespace platform;

void bt::design() {
    setCaption("");
    resize(8400, 4200);
    // The title panel is closed by the program only.
    setFrame(WindowFrame::TitleOnly);
    auto& icon = add<PictureBox>("Image1", 360, 300, 480, 480);
    icon.setPicture("icon");
    add<Line>("Line1", 0, 0, 0, 0).setEnds(240, 1080, 8040, 1080);
    add<Line>("Line2", 0, 0, 0, 0).setEnds(240, 1140, 8040, 1140);
    add<Line>("Line3", 0, 0, 0, 0).setEnds(240, 2940, 8040, 2940);
    add<Line>("Line4", 0, 0, 0, 0).setEnds(240, 3000, 8040, 3000);
    // Each name is written twice, the second copy 90 twips right and 45 down, as its shadow.
    Label1 = &add<Label>("Label1", 1290, 1545, 6600, 1000);
    Label2 = &add<Label>("Label2", 1200, 1500, 6600, 1000);
    Label3 = &add<Label>("Label3", 1290, 3285, 6600, 600);
    Label4 = &add<Label>("Label4", 1200, 3240, 6600, 600);
    for (Label* label : {Label1, Label2}) {
        label->setCaption("Tessaly");
        label->setFont(36, true);
    }
    for (Label* label : {Label3, Label4}) label->setFont(18, true);
    Label1->setForeColour(Colour::rgb(0, 0, 128));
    Label2->setForeColour(Colour::rgb(255, 255, 255));
    Label3->setForeColour(Colour::rgb(0, 0, 128));
    Label4->setForeColour(Colour::rgb(255, 255, 0));
}

void bt::Form_Load() {
    setBackground(Background::WindowBackColour);
    placeAtFixedPosition(*this);
    // On the very first start the data folder does not exist yet: the panel keeps its design.
    records::abandonOnFailure([&] {
        records::RecordFile names(records::unitNamesFile, records::UnitNameRecord::length);
        const auto system = names.read<records::UnitNameRecord>(1);
        if (system.enableCode == 1) {
            Label1->setCaption(system.name.trimmed());
            Label2->setCaption(system.name.trimmed());
        }
        const auto company = names.read<records::UnitNameRecord>(12);
        if (company.enableCode == 12) {
            Label3->setCaption(company.name.trimmed());
            Label4->setCaption(company.name.trimmed());
        }
    });
}

}  // namespace app
