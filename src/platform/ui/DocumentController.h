#pragma once

#include "platform/base/Listeners.h"
#include "platform/base/Observation.h"
#include "platform/base/Property.h"
#include "platform/base/URL.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentAlerts.h"
#include "platform/ui/Responder.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Application;

// Makes, opens, keeps and closes the program's documents. The program registers its
// document class for its type (a factory and the type's file extensions) and connects
// the controller to the application, which then asks it last in the responder chain
// ("newDocument:", "openDocument:"), lets it open an untitled document at launch, has
// it review the unsaved documents before terminating, and lets it autosave when the
// application stops being active. One is shared by the program, in its Environment; tests
// install their own.
//
// Observable: "documents".
class DocumentController : public Responder {
public:
    using DocumentFactory = std::function<std::shared_ptr<Document>()>;
    // The document (none on failure), whether it was open already, and the error (none
    // on success) for a person to read.
    using OpenCompletion =
        std::function<void(const std::shared_ptr<Document>& document, bool documentWasAlreadyOpen,
                           const std::optional<String>& error)>;
    using CloseAllReply = std::function<void(bool didCloseAll)>;

    // The environment's controller; one is made on first use when none is installed.
    [[nodiscard]] static std::shared_ptr<DocumentController> sharedDocumentController();
    // Installs a controller (none: the next use makes a fresh one).
    static void setSharedDocumentController(const std::shared_ptr<DocumentController>& controller);

    DocumentController();
    ~DocumentController() override;

    // Document types. The first registered is the default type, of new documents.
    // Extensions are without the dot and compared without regard to ASCII case.
    void registerDocumentClass(const String& typeName, const std::vector<String>& fileExtensions,
                               DocumentFactory factory);
    template <typename DocumentClass>
    void registerDocumentClass(const String& typeName, const std::vector<String>& fileExtensions) {
        registerDocumentClass(typeName, fileExtensions,
                              [] { return std::make_shared<DocumentClass>(); });
    }
    // The most a file of the type may hold (Document::maximumFileSize); by default
    // Document::defaultMaximumFileSize.
    void setMaximumFileSizeForType(const String& typeName, std::size_t bytes);
    // What the open and save panels call files of the type ("Sealscribe documents"); the
    // empty string when none was given.
    void setDisplayNameForType(const String& typeName, const String& displayName);
    [[nodiscard]] String displayNameForType(const String& typeName) const;
    // None when the type is not registered.
    [[nodiscard]] const DocumentFactory* documentClassForType(const String& typeName) const;
    [[nodiscard]] std::optional<String> defaultType() const;
    [[nodiscard]] std::vector<String> fileExtensionsFromType(const String& typeName) const;
    // The type whose extensions include the file's; none when no type claims it.
    [[nodiscard]] std::optional<String> typeForContentsOfURL(const URL& url) const;

    // The document of the key window (or of the window its sheet is on); none without one.
    [[nodiscard]] std::shared_ptr<Document> currentDocument() const;

    // The open documents, in the order they were opened.
    [[nodiscard]] const std::vector<std::shared_ptr<Document>>& documents() const {
        return documents_.get();
    }
    [[nodiscard]] const Property<std::vector<std::shared_ptr<Document>>>&
    documentsProperty() const {
        return documents_;
    }
    void addDocument(const std::shared_ptr<Document>& document);
    void removeDocument(const std::shared_ptr<Document>& document);
    // The open document of that file (the same file by another path included).
    [[nodiscard]] std::shared_ptr<Document> documentForURL(const URL& url) const;
    // Tells the observer, with the file's URL, each time one of the documents has written
    // its file (a save, Save As, an autosave). A save gives the file a new identity, which
    // a bookmark of it may need to learn. Registered while the observation lives.
    [[nodiscard]] Observation observeFileWrites(std::function<void(const URL& url)> observer) {
        return fileWritten_.add(std::move(observer));
    }

    // A new document of the type, not added; none with the reason in `error`.
    [[nodiscard]] std::shared_ptr<Document>
    makeUntitledDocumentOfType(const String& typeName, std::optional<String>& error);
    // A new document of the default type, added, with its window controllers and, when
    // asked, its windows shown; none with the reason in `error`.
    std::shared_ptr<Document> openUntitledDocumentAndDisplay(bool display,
                                                             std::optional<String>& error);
    // Opens the document of the file, or hands back the one open already (its windows
    // brought to the front when asked to display). The file is read synchronously; the
    // completion handler runs afterwards from the main queue. A file that cannot be
    // opened is reported in an application-modal alert, unless the document's reader
    // reported it itself, and the handler receives no document and the error.
    void openDocumentWithContentsOfURL(const URL& url, bool display,
                                       OpenCompletion completionHandler = {});
    // Opens the documents of the files as openDocumentWithContentsOfURL does, but shows
    // the files that cannot be opened together in one application-modal alert (the first
    // few by name, and how many more), unless a document's reader reported its own. The
    // completion runs once, afterwards, from the main queue, with the same account of the
    // failures; none when every file opened.
    void openDocumentsWithContentsOfURLs(
        const std::vector<URL>& urls, bool display,
        std::function<void(const std::optional<String>& error)> completionHandler = {});

    // Actions. newDocument: opens an untitled document; openDocument: runs an
    // application-modal open panel for the registered extensions, in the current
    // document's folder, and opens the chosen files. Failures are shown in
    // application-modal alerts.
    void newDocument(const Sender& sender);
    void openDocument(const Sender& sender);

    // Asks each document in turn whether it may close (an edited one brings its window
    // to the front and asks its question) and closes it when it may. The first refusal
    // stops the round: the reply is then false and the documents not yet asked stay
    // open. A document that closes itself instead of answering counts as closed. A
    // second round asked for while one runs is refused at once.
    void closeAllDocuments(CloseAllReply reply);
    // The same questions for the edited documents only, and one edited while the round
    // runs, but nothing is closed: the reply tells whether every one may close. One that
    // may close and is still edited (its changes are to be discarded) is not asked again.
    void reviewUnsavedDocuments(CloseAllReply reply);
    // The review before the application terminates: the edited documents are asked first,
    // and all documents close only when every one may (and the application still runs).
    void reviewBeforeTerminating(Application& application, CloseAllReply reply);

    // Makes the controller the application's final responder, launch hook, termination
    // review and listener for the end of its active state.
    void connectToApplication(const std::shared_ptr<Application>& application);
    // The launch hook: an untitled document when none is open yet and the application's
    // delegate (if any) answers yes to applicationShouldOpenUntitledFile.
    void openUntitledDocumentAtLaunch(Application& application);
    // The end of launching: an untitled document when the running application shows no
    // window and no alert or panel, so that it is never left running unseen.
    void openUntitledDocumentIfNothingIsShown(Application& application);
    // Autosaves each document that is due (see Document::autosavesInPlace).
    void autosaveDocuments();
    // For the end of the session: writes every edited document in place, whatever its
    // window shows (see Document::saveInPlaceForSessionEnd), and answers, for each one it
    // could not write, its window's title and why.
    [[nodiscard]] std::vector<String> saveDocumentsForSessionEnd();

private:
    friend class Document;

    struct Registration {
        String typeName;
        std::vector<String> fileExtensions;
        DocumentFactory factory;
        String displayName;
        std::size_t maximumFileSize = Document::defaultMaximumFileSize;
    };
    // A file that could not be opened, and whether its document's reader said so already.
    struct OpenFailure {
        DocumentAlerts::OpenFailure failure;
        bool reported = false;
    };
    struct Review {
        std::vector<std::weak_ptr<Document>> waiting;
        const Document* asking = nullptr;
        CloseAllReply reply;
        // Closing as the answers come, or only asking (the review of unsaved documents).
        bool closes = true;
        std::vector<std::weak_ptr<Document>> mayClose;
    };

    [[nodiscard]] const Registration* registrationForType(const String& typeName) const;
    [[nodiscard]] int nextUntitledNumber() const;
    [[nodiscard]] Registration* registrationForType(const String& typeName);
    [[nodiscard]] std::shared_ptr<Document> readDocument(const URL& url, OpenFailure& failed);
    // Reads the file and adds its document, with its windows; none when that failed.
    std::shared_ptr<Document> openNewDocument(const URL& url, bool display, OpenFailure& failed);
    void completeLater(OpenCompletion completion, std::shared_ptr<Document> document, bool wasOpen,
                       std::optional<String> error);
    void startReview(CloseAllReply reply, bool closes);
    void continueReview();
    [[nodiscard]] bool needsReview(const std::shared_ptr<Document>& document) const;
    [[nodiscard]] bool queueDocumentsEditedMeanwhile();
    void reviewAnswered(const std::shared_ptr<Review>& review, Document& document,
                        bool shouldClose);
    void finishReview(bool didCloseAll);

    std::vector<Registration> registrations_;
    Property<std::vector<std::shared_ptr<Document>>> documents_{*this, u"documents"};
    std::shared_ptr<Review> review_;
    bool reviewing_ = false; // inside continueReview's loop
    Observation applicationActive_;
    Listeners<const URL&> fileWritten_;
};

} // namespace platform
