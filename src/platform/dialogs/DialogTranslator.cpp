/*
 * Looks up the Dutch wording for texts of Qt's file dialog and message boxes in a fixed table
 * built at compile time. Once the translator is installed, Qt calls translate with a context and a
 * source text. The language callback is consulted on each such lookup, and both strings must match
 * a table row exactly. Whatever finds no row gets a null string, which leaves the text to Qt.
 */
#include "platform/dialogs/DialogTranslator.h"

#include "text/Wording.h"

#include <array>
#include <cstring>

namespace platform {

namespace {

// The context is part of the key, since Qt looks texts up per class. The & marks the shortcut
// letter and counts in the comparison, so "Open" and "&Open" need a row each.
struct DutchWord {
    const char* context;
    const char* english; // Qt's source text
    const char* dutch;
};

// What a person sees of the file dialog and the message boxes. Texts not
// listed stay as Qt has them.
constexpr std::array<DutchWord, 34> DutchWords{{
    {"QFileDialog", "Open", "Openen"},
    {"QFileDialog", "&Open", "&Openen"},
    {"QFileDialog", "&Choose", "&Kiezen"},
    {"QFileDialog", "Look in:", "Zoeken in:"},
    {"QFileDialog", "File &name:", "Bestands&naam:"},
    {"QFileDialog", "Files of type:", "Bestandstype:"},
    {"QFileDialog", "Directory:", "Map:"},
    {"QFileDialog", "Back", "Terug"},
    {"QFileDialog", "Go back", "Terug"},
    {"QFileDialog", "Forward", "Vooruit"},
    {"QFileDialog", "Go forward", "Vooruit"},
    {"QFileDialog", "Parent Directory", "Bovenliggende map"},
    {"QFileDialog", "Go to the parent directory", "Naar de bovenliggende map"},
    {"QFileDialog", "Create New Folder", "Nieuwe map maken"},
    {"QFileDialog", "Create a New Folder", "Een nieuwe map maken"},
    {"QFileDialog", "List View", "Lijst"},
    {"QFileDialog", "Change to list view mode", "Als lijst tonen"},
    {"QFileDialog", "Detail View", "Details"},
    {"QFileDialog", "Change to detail view mode", "Met details tonen"},
    {"QFileDialog", "Sidebar", "Zijbalk"},
    {"QFileDialog", "Recent Places", "Recente plaatsen"},
    {"QFileDialog", "&Rename", "&Hernoemen"},
    {"QFileDialog", "&Delete", "&Verwijderen"},
    {"QFileDialog", "Show &hidden files", "&Verborgen bestanden tonen"},
    {"QFileDialog", "&New Folder", "&Nieuwe map"},
    {"QFileDialog", "New Folder", "Nieuwe map"},
    {"QFileSystemModel", "Name", "Naam"},
    {"QFileSystemModel", "Size", "Grootte"},
    {"QFileSystemModel", "Type", "Type"},
    {"QFileSystemModel", "Date Modified", "Gewijzigd"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nee"},
    {"QPlatformTheme", "Cancel", "Annuleren"},
    {"QPlatformTheme", "&Cancel", "&Annuleren"},
}};

} // namespace

// The callback is only stored here; its first call comes with the first lookup.
DialogTranslator::DialogTranslator(std::function<QString()> language) : language_(std::move(language)) {}

QString DialogTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    // The order matters: calling an empty std::function would throw, so language_ is tested before
    // it is called.
    if (!context || !sourceText || !language_ || !text::isDutch(language_()))
        return {};
    for (const DutchWord& word : DutchWords)
        if (std::strcmp(word.context, context) == 0 && std::strcmp(word.english, sourceText) == 0)
            return QString::fromUtf8(word.dutch);
    // A null string, unlike a translated one, makes Qt ask the next installed translator and
    // finally show the source text.
    return {};
}

} // namespace platform
