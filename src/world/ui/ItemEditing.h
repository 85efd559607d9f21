// What the page does with the label and button dialogs: placing a new
// object where a placing tool clicked, and editing an object on the page.
// Each runs the dialog and, only when it was accepted, changes the page.
#pragma once

namespace vidoka::world {
class TButtonItem;
class TLabelItem;
class TLogoItem;
class TTurtles;
}  // namespace vidoka::world

namespace vidoka::world::ui {

class TFormButton;
class TFormLabel;

// A placing tool's click at page pixel (px, py): a new object with the next
// free name of its kind ("Cimke" n, "Gomb" n) is filled into the dialog,
// which runs in mode 0; on OK the object takes the dialog's values, its
// picture is built and it is centred on the point and added. Null, with
// the page untouched, when the dialog was cancelled.
TLogoItem* PlaceLabel(TFormLabel& dialog, TTurtles& turtles, int px, int py);
TLogoItem* PlaceButton(TFormButton& dialog, TTurtles& turtles, int px, int py);

// Editing an object of the page in its dialog (mode 1); on OK the object
// takes the dialog's values, its picture and layer are rebuilt and the
// layer's visibility follows. Returns the dialog's result; Rejected, with
// nothing touched, when the object left the page while the dialog was open
// (programs go on running meanwhile).
int EditLabel(TFormLabel& dialog, TTurtles& turtles, TLabelItem& item);
int EditButton(TFormButton& dialog, TTurtles& turtles, TButtonItem& item);

}  // namespace vidoka::world::ui
