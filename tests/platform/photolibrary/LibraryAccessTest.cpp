/*
 * Checks how a photo library's access status is decided, remembered and enforced. A prompt that
 * replies at once with a fixed answer stands in for the user, and request() turns the callback of
 * requestAuthorization into a return value by waiting for it. The tests compare that status with
 * what fetches return, with what a second library object reports, and with a root folder that is
 * absent or closed.
 */
#include "support/LibraryFixture.h"
#include "support/UnprivilegedUser.h"

#include <unistd.h>

namespace {

class AnsweringPrompt : public AccessPrompt
{
public:
    explicit AnsweringPrompt(AccessAnswer answer) : given(answer) {}
    AccessAnswer given;
    QStringList askedFor;
    void askForAccess(const QString &folder, std::function<void(AccessAnswer)> answer) override
    {
        askedFor.append(folder);
        // Replies inside the call, so the delay that request() checks for has to come from the
        // library and not from the prompt.
        answer(given);
    }
};

class LibraryAccessTest : public LibraryFixture
{
protected:
    AuthorizationStatus request(PhotoLibrary &library)
    {
        // The callback writes to this local by reference, so it has to run before the function
        // returns. A wait that fails is reported below and yields NotDetermined.
        std::optional<AuthorizationStatus> status;
        library.requestAuthorization(AccessLevel::ReadWrite, [&status](AuthorizationStatus s) { status = s; });
        EXPECT_FALSE(status.has_value());   // never inside the call
        EXPECT_TRUE(waitFor([&] { return status.has_value(); }));
        return status.value_or(AuthorizationStatus::NotDetermined);
    }
};

// An answer is remembered for the root; a question closed without one is asked again.
TEST_F(LibraryAccessTest, AnswerIsAskedOnceRememberedPerRootAndGatesFetches)
{
    writeImage(root() + QStringLiteral("/a.jpg"));
    struct Case { AccessAnswer answer; AuthorizationStatus expected; int photos; };
    for (const Case &c : {Case{AccessAnswer::Allowed, AuthorizationStatus::Authorized, 1},
                          Case{AccessAnswer::Denied, AuthorizationStatus::Denied, 0},
                          Case{AccessAnswer::Undecided, AuthorizationStatus::NotDetermined, 0}}) {
        const bool remembered = c.answer != AccessAnswer::Undecided;
        auto library = makeLibrary(false);
        // The turn before leaves its answer stored, so without this the Denied turn would start
        // out as Authorized.
        library->forgetAuthorization();
        EXPECT_EQ(library->authorizationStatus(), AuthorizationStatus::NotDetermined);
        EXPECT_TRUE(library->fetchAssets(FetchOptions::imagesNewestFirst()).isEmpty());
        auto prompt = std::make_shared<AnsweringPrompt>(c.answer);
        library->setAccessPrompt(prompt);
        EXPECT_EQ(request(*library), c.expected);
        EXPECT_EQ(request(*library), c.expected);
        const QStringList asked = remembered ? QStringList{root()} : QStringList{root(), root()};
        EXPECT_EQ(prompt->askedFor, asked);

        // This object gets no prompt, so its status can only come from what the first one left
        // behind.
        auto relaunched = makeLibrary(false);
        EXPECT_EQ(relaunched->authorizationStatus(), c.expected);
        relaunched->reloadBlocking();
        EXPECT_EQ(relaunched->fetchAssets(FetchOptions::imagesNewestFirst()).count(), c.photos);
    }
}

TEST_F(LibraryAccessTest, WithoutPromptNothingIsDecided)
{
    auto library = makeLibrary(false);
    EXPECT_EQ(request(*library), AuthorizationStatus::NotDetermined);
}

TEST_F(LibraryAccessTest, MissingOrUnreadableRootIsRestricted)
{
    auto missing = PhotoLibrary::create(LibraryConfiguration{folder.path() + QStringLiteral("/nowhere"), {}, {}, folder.path() + QStringLiteral("/access.ini")});
    // Consent is given on purpose: the state of the folder must outrank it.
    missing->setAuthorization(true);
    EXPECT_EQ(missing->authorizationStatus(), AuthorizationStatus::Restricted);
    EXPECT_TRUE(missing->fetchAssets(FetchOptions::imagesNewestFirst()).isEmpty());
    EXPECT_TRUE(missing->fetchAssetCollections(AssetCollectionType::Album).isEmpty());

    auto library = makeLibrary();
    UnprivilegedUser user(folder.path());
    ASSERT_TRUE(user.ok());
    // Mode bits do not stop the super-user, hence the switch of user first. Opening the folder
    // again brings Authorized back without a new request, so the status has to follow the folder.
    QFile::setPermissions(root(), QFileDevice::Permissions());
    EXPECT_EQ(library->authorizationStatus(), AuthorizationStatus::Restricted);
    QFile::setPermissions(root(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(library->authorizationStatus(), AuthorizationStatus::Authorized);
}

} // namespace
