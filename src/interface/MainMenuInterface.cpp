/*
 * Builds the main menu bar out of submenus of titled items, each naming an action and some a key
 * equivalent. build adds the submenus in bar order and last makes the application's delegate,
 * giving it the same Help menu that sits on the bar; mainMenuOf later finds the bar again. The
 * Window menu is given to the application, and the font items share a FontTraitCommands target;
 * the delegate and the Window menu hand-over happen only when the interface's owner is an
 * application. Items given no target here are left to the responder chain.
 */
#include "interface/MainMenuInterface.h"

#include "app/shell/MyAppDelegate.h"
#include "interface/FontTraitCommands.h"
#include "platform/ui/Application.h"
#include "platform/ui/LoadedInterface.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SharedFontManager.h"

using platform::Menu;
using platform::MenuItem;
using platform::String;

namespace {

// Appends the item and returns it so callers can set a target or a tag on it.
std::shared_ptr<MenuItem> command(const std::shared_ptr<Menu>& menu, const String& title,
                                  const String& action, const String& key = u"") {
    auto item = std::make_shared<MenuItem>(title, action, key);
    menu->addItem(item);
    return item;
}

void separator(const std::shared_ptr<Menu>& menu) {
    menu->addItem(MenuItem::separatorItem());
}

// The bar item takes the submenu's title and has no action of its own.
void addSubmenu(Menu& bar, const std::shared_ptr<Menu>& submenu) {
    auto item = std::make_shared<MenuItem>(submenu->title(), u"", u"");
    item->setSubmenu(submenu);
    bar.addItem(item);
}

} // namespace

void MainMenuInterface::registerIn(platform::InterfaceRegistry& registry) {
    registry.registerInterface(name, build);
}

void MainMenuInterface::build(platform::LoadedInterface& interface) {
    // The bar is added before any other top-level object, and no other Menu is added as one, so it
    // is the Menu that mainMenuOf finds.
    auto bar = interface.addTopLevelObject(std::make_shared<Menu>(u"Main Menu"));
    addSubmenu(*bar, applicationMenu());
    addSubmenu(*bar, fileMenu());
    addSubmenu(*bar, editMenu());
    addSubmenu(*bar, formatMenu(interface));
    addSubmenu(*bar, windowMenu(interface));
    // Held in a variable because the delegate's myHelpMenu outlet must get this very menu.
    auto help = helpMenu();
    addSubmenu(*bar, help);
    makeApplicationDelegate(interface, help);
}

// The class's set-up comes before its first object.
void MainMenuInterface::makeApplicationDelegate(platform::LoadedInterface& interface,
                                                const std::shared_ptr<Menu>& help) {
    const auto application = std::dynamic_pointer_cast<platform::Application>(interface.owner());
    // With any other owner no delegate is made and the Help outlet is never connected.
    if (!application)
        return;
    MyAppDelegate::initialize();
    auto delegate = interface.addTopLevelObject(std::make_shared<MyAppDelegate>());
    interface.connectOutlet(delegate, u"myHelpMenu", help);
    application->setDelegate(delegate);
}

std::shared_ptr<Menu> MainMenuInterface::mainMenuOf(const platform::LoadedInterface& interface) {
    // Checking the name means an interface of any other name gives null, even if it holds a Menu.
    return interface.name() == name ? interface.firstTopLevelObject<Menu>() : nullptr;
}

std::shared_ptr<Menu> MainMenuInterface::applicationMenu() {
    auto menu = std::make_shared<Menu>(u"Sealscribe");
    command(menu, u"About Sealscribe", u"orderFrontStandardAboutPanel:");
    command(menu, u"Preferences\u2026", u"openPreferences:", u",");
    separator(menu);
    command(menu, u"Quit Sealscribe", u"terminate:", u"q");
    return menu;
}

std::shared_ptr<Menu> MainMenuInterface::helpMenu() {
    auto menu = std::make_shared<Menu>(u"Help");
    command(menu, u"Sealscribe User Guide", u"openUserGuide:");
    command(menu, u"Email Support\u2026", u"emailUs:");
    separator(menu);
    command(menu, u"Sealscribe Website", u"visitUs:");
    command(menu, u"Sealscribe Product Page", u"visitAppUrl:");
    command(menu, u"Sealscribe on Social Media", u"twitter:");
    return menu;
}

std::shared_ptr<Menu> MainMenuInterface::fileMenu() {
    auto menu = std::make_shared<Menu>(u"File");
    command(menu, u"New", u"newDocument:", u"n");
    command(menu, u"Open\u2026", u"openDocument:", u"o");
    separator(menu);
    command(menu, u"Close", u"performClose:", u"w");
    command(menu, u"Save", u"saveDocument:", u"s");
    // Keys differ by case here: "s" is Save and "S" is Save As, just as "p" and "P" are Print and
    // Page Setup.
    command(menu, u"Save As\u2026", u"saveDocumentAs:", u"S");
    command(menu, u"Revert to Saved", u"revertDocumentToSaved:");
    separator(menu);
    command(menu, u"Lock Document", u"lockDocument:", u"l");
    command(menu, u"Change Master Password\u2026", u"documentPassword:");
    command(menu, u"Public Note\u2026", u"editPublicNote:");
    separator(menu);
    // Import and Export nest through the same helper that puts menus on the bar.
    addSubmenu(*menu, importMenu());
    addSubmenu(*menu, exportMenu());
    separator(menu);
    command(menu, u"Page Setup\u2026", u"runPageLayout:", u"P");
    command(menu, u"Print\u2026", u"printDocument:", u"p");
    return menu;
}

std::shared_ptr<Menu> MainMenuInterface::importMenu() {
    auto menu = std::make_shared<Menu>(u"Import");
    command(menu, u"Text\u2026", u"importFromTEXT:");
    command(menu, u"RTF\u2026", u"importFromRTF:");
    command(menu, u"RTFD\u2026", u"importFromRTFD:");
    return menu;
}

std::shared_ptr<Menu> MainMenuInterface::exportMenu() {
    auto menu = std::make_shared<Menu>(u"Export");
    command(menu, u"Unencrypted Text\u2026", u"exportToTEXT:");
    command(menu, u"Unencrypted RTF\u2026", u"exportToRTF:");
    command(menu, u"Unencrypted RTFD\u2026", u"exportToRTFD:");
    return menu;
}

// The focused text answers these; with none they are disabled.
std::shared_ptr<Menu> MainMenuInterface::editMenu() {
    auto menu = std::make_shared<Menu>(u"Edit");
    command(menu, u"Undo", u"undo:", u"z");
    command(menu, u"Redo", u"redo:", u"Z");
    separator(menu);
    command(menu, u"Cut", u"cut:", u"x");
    command(menu, u"Copy", u"copy:", u"c");
    command(menu, u"Paste", u"paste:", u"v");
    // Delete's key equivalent is the DEL control character, not a letter.
    command(menu, u"Delete", u"delete:", u"\u007f");
    separator(menu);
    command(menu, u"Select All", u"selectAll:", u"a");
    return menu;
}

// The application lists the open windows after Minimize.
std::shared_ptr<Menu> MainMenuInterface::windowMenu(platform::LoadedInterface& interface) {
    auto menu = std::make_shared<Menu>(u"Window");
    command(menu, u"Minimize", u"performMiniaturize:", u"m");
    // Only an application owner receives the menu; otherwise the menu holds Minimize alone.
    if (const auto application =
            std::dynamic_pointer_cast<platform::Application>(interface.owner()))
        application->setWindowsMenu(menu);
    return menu;
}

// The font commands go to their own target, the document's and the text's to the
// responder chain.
std::shared_ptr<Menu> MainMenuInterface::formatMenu(platform::LoadedInterface& interface) {
    auto menu = std::make_shared<Menu>(u"Format");
    addSubmenu(*menu, fontMenu(interface));
    addSubmenu(*menu, textMenu());
    separator(menu);
    // Its "T" differs only in case from the "t" of Show Fonts in the Font submenu.
    command(menu, u"Make Plain Text", u"makePlainText:", u"T");
    separator(menu);
    // Validation titles it "Prevent Editing" or "Allow Editing".
    command(menu, u"Prevent Editing", u"switchReadAndWrite:");
    // Beside the toggle above, these two each set one state directly.
    command(menu, u"Read Only", u"setReadOnly:");
    command(menu, u"Editable", u"setReadAndWrite:");
    return menu;
}

std::shared_ptr<Menu> MainMenuInterface::fontMenu(platform::LoadedInterface& interface) {
    auto menu = std::make_shared<Menu>(u"Font");
    // Null when the owner is not an application; FontTraitCommands then holds an empty weak
    // pointer, finds no text and keeps its items disabled.
    auto application = std::dynamic_pointer_cast<platform::Application>(interface.owner());
    // One FontTraitCommands, kept among the interface's top-level objects, is the target of all
    // five font items.
    auto traits = interface.addTopLevelObject(std::make_shared<FontTraitCommands>(application));
    // Captures menu and traits by reference and is only called while this function runs.
    const auto fontCommand = [&](const String& title, const String& action, const String& key) {
        auto item = command(menu, title, action, key);
        item->setTarget(traits);
        return item;
    };
    // Show Fonts goes to the shared font manager itself, not to the trait commands.
    command(menu, u"Show Fonts", u"orderFrontFontPanel:", u"t")
        ->setTarget(platform::SharedFontManager::sharedFontManager());
    separator(menu);
    // The tag is the trait mask that addFontTrait compares: 2 for Bold, 1 for Italic.
    fontCommand(u"Bold", u"addFontTrait:", u"b")->setTag(FontTraitCommands::boldTrait);
    fontCommand(u"Italic", u"addFontTrait:", u"i")->setTag(FontTraitCommands::italicTrait);
    // No tag: underline ignores its sender.
    fontCommand(u"Underline", u"underline:", u"u");
    separator(menu);
    // Bigger and Smaller share modifyFont:; tag 3 or 4 picks a step of one point up or down.
    fontCommand(u"Bigger", u"modifyFont:", u"+")->setTag(FontTraitCommands::sizeUpAction);
    fontCommand(u"Smaller", u"modifyFont:", u"-")->setTag(FontTraitCommands::sizeDownAction);
    separator(menu);
    // The application answers it.
    command(menu, u"Show Colors", u"orderFrontColorPanel:", u"C");
    return menu;
}

// The ruler's commands, which the body's text view answers.
std::shared_ptr<Menu> MainMenuInterface::textMenu() {
    auto menu = std::make_shared<Menu>(u"Text");
    // Justify alone of the four alignments has no key.
    command(menu, u"Align Left", u"alignLeft:", u"{");
    command(menu, u"Center", u"alignCenter:", u"|");
    command(menu, u"Justify", u"alignJustified:");
    command(menu, u"Align Right", u"alignRight:", u"}");
    separator(menu);
    // Validation titles it "Show Ruler" or "Hide Ruler".
    command(menu, u"Show Ruler", u"toggleRuler:");
    return menu;
}
