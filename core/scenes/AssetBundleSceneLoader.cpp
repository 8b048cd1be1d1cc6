/*
 * Runs two linked jobs: bringing missing scene bundles into the data folder, and loading a level
 * from its bundle or from the package. An update run goes from ExecuteAssetBundleUpdate through
 * the UpdateAssetBundle routine, which copies or downloads entry by entry, to OnUpdateResult,
 * which finishes or shows a failure dialog; a retry is stored there and started again by Update.
 * LoadLevelRoutine checks the bundle, starts such a run itself when the level exists nowhere else,
 * and ends in LoadAndActivate. The two jobs share _updating, retryRequest and _awaitingAnswer,
 * which together tell whether a run can still finish. Awake must have set the base paths before a
 * bundle path is asked for.
 */
#include "core/scenes/AssetBundleSceneLoader.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/cloud/AWSManager.h"
#include "core/cloud/S3.h"
#include "core/dialogs/DialogWindow.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/assets/SceneLoader.h"
#include "engine/crypto/Sha256.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/FileReadRequest.h"
#include "engine/platform/SceneBundle.h"
#include "engine/platform/ZipArchiveSource.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

ENGINE_DEFINE_TYPE(AssetBundleSceneLoader)

void AssetBundleSceneLoader::Describe(engine::TypeBuilder<AssetBundleSceneLoader>& type)
{
    type.Field("s3BucketName", &AssetBundleSceneLoader::s3BucketName)
        .Field("s3Timeout", &AssetBundleSceneLoader::s3Timeout);
}

namespace
{

using Progress = AnalyticsManager::ProgressEvent;
using Language = LocalizeSystem::Language;

// A download lands here first, so that only a whole file with the right digest ever sits at the bundle's path.
constexpr const char* DOWNLOAD_SUFFIX = ".download";

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

void SendProgress(Progress progress, std::string_view option)
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogProgressEvent(progress, option);
}

std::string IndicatorMessage()
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case Language::Chinese:
        return "更新数据";
    case Language::Japanese:
        return "あたらしいデータに\nこうしんしています";
    default:
        return "Updating data...";
    }
}

std::pair<std::string, std::string> FailureTitleAndMessage()
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case Language::Chinese:
        return {"更新失败", "请检查互联网连接"};
    case Language::Japanese:
        return {"こうしんしっぱい", "つうしんじょうたいを\nかくにんしてください"};
    default:
        return {"Update failed", "Please check Internet connection"};
    }
}

} // namespace

// The order matters: retry comes first and close second, as the YesNo dialog's answer reaches
// OnUpdateResult's callback as `retry`.
std::vector<std::string> AssetBundleSceneLoader::RetryButtonLabels()
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case Language::Chinese:
        return {"重试", "关闭"};
    case Language::Japanese:
        return {"もういちど", "とじる"};
    default:
        return {"Retry", "Close"};
    }
}

namespace
{

// Empty when the entry names no digest or the bytes match it; otherwise why they do not.
std::string DigestProblem(const SceneInfo& info, const std::string& what, const std::string& actual)
{
    if (info.assetBundleSha256.empty() || engine::Sha256::SameDigest(actual, info.assetBundleSha256))
        return {};
    return what + ": its SHA-256 " + actual + " is not the catalogue's " + info.assetBundleSha256;
}

// Checks a finished download and moves it to the bundle's path; on any problem deletes it and says why.
std::string PlaceDownload(const SceneInfo& info, const std::string& staging, const std::string& destination)
{
    std::string problem;
    if (!info.assetBundleSha256.empty())
    {
        std::string digest;
        // `problem` is first the out-parameter for a read failure, then the verdict on the digest;
        // it must still be empty below for the file to be moved.
        if (!engine::Sha256::HexOfFile(staging, digest, problem))
            problem = staging + ": " + problem;
        else
            problem = DigestProblem(info, staging, digest);
    }
    std::error_code ec;
    if (problem.empty())
    {
        std::filesystem::rename(staging, destination, ec);
        if (ec)
            problem = "cannot move " + staging + " to " + destination + ": " + ec.message();
    }
    // This also covers a failed rename. The result of the removal is ignored: `ec` is overwritten,
    // but its earlier message is already copied into `problem`.
    if (!problem.empty())
        std::filesystem::remove(staging, ec);
    return problem;
}

// Compares the whole last path component, so a leftover "x.download" is not taken for the bundle
// "x".
bool SameFileName(const std::string& path, const std::string& name)
{
    return std::filesystem::path(path).filename() == name;
}

} // namespace

std::string AssetBundleSceneLoader::persistentBasePath()
{
    return engine::AppPaths::DataDir() + "/AssetBundles";
}

std::string AssetBundleSceneLoader::persistentBaseUrl()
{
    return "file://" + persistentBasePath();
}

std::string AssetBundleSceneLoader::streamingBasePath()
{
    return engine::AppPaths::StreamingAssetsDir() + "/AssetBundles";
}

void AssetBundleSceneLoader::Awake()
{
    if (!CheckInstance())
        return;
    // Only the kept instance gets here. SceneInfo builds its bundle paths on these two folders.
    SceneInfo::SetBundleBasePaths(persistentBasePath(), streamingBasePath());
}

void AssetBundleSceneLoader::Update()
{
    // The comparison is strict: a retry stored in frame 100 starts in frame 101 at the earliest,
    // so the new indicator dialog is never opened from inside the old dialog's answer.
    if (retryRequest && engine::Time::frameCount() > _retryStoredFrame)
    {
        // A copy is taken because the call clears retryRequest before it uses the request.
        std::shared_ptr<ExecuteRequest> request = retryRequest;
        ExecuteAssetBundleUpdate(std::move(request));
    }
}

const SceneInfoObject* AssetBundleSceneLoader::sceneInfo() const
{
    const SceneManager* manager = SceneManager::Instance();
    return manager ? manager->SceneInfo() : nullptr;
}

std::vector<SceneInfo> AssetBundleSceneLoader::FindScenesNeedUpdateAssetBundle()
{
    std::vector<SceneInfo> missing;
    const SceneInfoObject* catalogue = sceneInfo();
    // With no catalogue, or with bundles switched off, the list is empty, which the update treats
    // as nothing to do and finishes at once.
    if (!catalogue || !catalogue->useAssetBundle)
        return missing;
    // The check is not a pure query: it deletes a damaged file. UpdateAssetBundle relies on that,
    // since it skips an entry as soon as a file of its name is present.
    for (const SceneInfo& info : catalogue->sceneInfoList)
        if (info.isAssetBundle && !PersistentBundleReady(info))
            missing.push_back(info);
    return missing;
}

bool AssetBundleSceneLoader::PersistentBundleReady(const SceneInfo& info)
{
    const std::string path = info.assetBundlePersistentPath();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file that is simply absent ends here, without a warning or a deletion.
    if (ec)
        return false;
    // If the modification time cannot be read, `ec` is set and the remembered stamp is not
    // accepted below, so the full check runs.
    const CheckedBundle stamp{size, std::filesystem::last_write_time(path, ec)};
    if (const auto it = _checkedBundles.find(path); !ec && it != _checkedBundles.end() && it->second == stamp)
        return true;
    // The stamp no longer describes the file. It goes before the check, so a failure leaves no
    // entry behind.
    _checkedBundles.erase(path);
    std::string problem;
    if (!engine::ZipArchiveSource::Open(path, problem))
        problem = path + ": " + problem;
    else if (!info.assetBundleSha256.empty())
    {
        std::string digest;
        // On success the digest verdict replaces `problem` and is empty for a match; on a read
        // failure the reason gets the path put in front.
        problem = engine::Sha256::HexOfFile(path, digest, problem) ? DigestProblem(info, path, digest)
                                                                   : path + ": " + problem;
    }
    if (problem.empty())
    {
        // The stamp was taken before the file was read, so a file that changes size or time during
        // the check will not match it next time and is checked again.
        _checkedBundles[path] = stamp;
        return true;
    }
    std::string error;
    engine::DataFiles::Delete(path, error);
    engine::Log::Warning("scene bundle " + problem + "; deleted, to be fetched again");
    return false;
}

void AssetBundleSceneLoader::ExecuteAssetBundleUpdate(std::function<void()> onFinish)
{
    // The list is built now and kept in the request, so a retry works on the same entries and does
    // not search the catalogue again.
    auto request = std::make_shared<ExecuteRequest>();
    request->assetBundleInfos = FindScenesNeedUpdateAssetBundle();
    request->needRetry = true;
    request->onFinish = std::move(onFinish);
    ExecuteAssetBundleUpdate(std::move(request));
}

void AssetBundleSceneLoader::ExecuteAssetBundleUpdate(std::shared_ptr<ExecuteRequest> request)
{
    // Any waiting retry is dropped first, even when this call then turns out to be null or
    // ignored. Update depends on this, or it would start the same request in every frame.
    retryRequest.reset();
    _retryStoredFrame = -1;
    if (!request)
        return;
    // The top menu may start again while its first check still runs; two runs would fetch into the same files.
    if (_updating)
    {
        engine::Log::Info("AssetBundleSceneLoader: a bundle update is already running, so this one is ignored");
        return;
    }
    // With nothing to fetch, onFinish runs inside this call, before it returns, and no dialog or
    // routine is started.
    if (request->assetBundleInfos.empty())
    {
        if (request->onFinish)
            request->onFinish();
        SendProgress(Progress::AssetBundleTotalSkip, "");
        return;
    }
    // The flag goes up before the routine starts and comes down in OnUpdateResult. The old reason
    // is cleared so that a new failure cannot be reported with the text of an earlier run.
    _updating = true;
    _failure.clear();
    DialogWindow::Show("", IndicatorMessage(), {}, DialogWindow::DialogType::Indicator, nullptr, true);
    // The shared request is held by the callback, so it outlives this call and can be stored again
    // for a retry.
    auto onResult = [this, request](bool success) { OnUpdateResult(request, success); };
    StartRoutine("UpdateAssetBundle", UpdateAssetBundle(request->assetBundleInfos, std::move(onResult)));
}

bool AssetBundleSceneLoader::AnswerPending()
{
    // Once the answer is found to be no longer pending, the flag stays false until the next
    // failure dialog, so an unrelated dialog shown later does not count as this one.
    if (!_awaitingAnswer)
        return false;
    // A dialog that went with its scene, or never came, will not answer.
    DialogWindow* window = DialogWindow::Instance();
    _awaitingAnswer = window && window->Showing();
    return _awaitingAnswer;
}

void AssetBundleSceneLoader::OnUpdateResult(const std::shared_ptr<ExecuteRequest>& request, bool success)
{
    // Cleared before onFinish is called, so that onFinish may start another run without being
    // ignored.
    _updating = false;
    if (success)
    {
        DialogWindow::Hide();
        if (request->onFinish)
            request->onFinish();
    }
    else
    {
        engine::Log::Error("AssetBundleSceneLoader: the scene bundle update failed: " +
                           (_failure.empty() ? std::string("no reason was given") : _failure));
        const auto [title, message] = FailureTitleAndMessage();
        // A retry that keeps failing must not hold the child: the second button closes the dialog, and every card
        // the package has still opens.
        const std::vector<std::string> labels =
            request->needRetry ? RetryButtonLabels() : DialogWindow::DefaultOkButtonLabels;
        const DialogWindow::DialogType type =
            request->needRetry ? DialogWindow::DialogType::YesNo : DialogWindow::DialogType::OK;
        // The dialog may be answered after the loader is gone, so the callback holds a Ref and
        // tests it at each use instead of capturing `this`.
        const engine::Ref<AssetBundleSceneLoader> self(*this);
        auto onAnswer = [self, request](bool retry)
        {
            if (AssetBundleSceneLoader* loader = self.Get())
                loader->_awaitingAnswer = false;
            // Without a retry on offer, either answer ends the request. onFinish therefore runs
            // after giving up as well as after success and does not say which; a caller that needs
            // to know must check the bundle, as LoadLevelRoutine does.
            if (!request->needRetry || !retry)
            {
                if (request->onFinish)
                    request->onFinish();
                return;
            }
            if (AssetBundleSceneLoader* loader = self.Get())
            {
                // Only stored here; Update starts it. The request keeps its full list, but entries
                // already in place are skipped: if the first of three was fetched and the second
                // failed, the retry begins fetching at the second.
                loader->retryRequest = request;
                loader->_retryStoredFrame = engine::Time::frameCount();
            }
        };
        // Raised before the dialog is shown, so an answer arriving during Show would not be
        // overwritten.
        _awaitingAnswer = true;
        DialogWindow::Show(title, message, labels, type, std::move(onAnswer), true);
    }
    // Sent once per run, so a failure followed by a successful retry reports one fail and one
    // success.
    SendProgress(success ? Progress::AssetBundleTotalSuccess : Progress::AssetBundleTotalFail, "");
}

engine::Routine AssetBundleSceneLoader::UpdateAssetBundle(std::vector<SceneInfo> infos,
                                                          std::function<void(bool)> onResult)
{
    const std::string folder = SceneInfo::PersistentBasePath();
    std::string error;
    // A failure is only logged here; each fetch below still reports its own result.
    if (!engine::DataFiles::CreateFolder(folder, error))
        engine::Log::Error("AssetBundleSceneLoader: " + error);
    // Listed once before the loop, so files fetched by this run are not in it and files deleted by
    // it still are.
    const std::vector<std::string> present = engine::DataFiles::ListFiles(folder);

    for (const SceneInfo& info : infos)
    {
        const std::string name = info.assetBundleName();
        // Presence by name is enough here: contents were checked by PersistentBundleReady when the
        // list of entries was built.
        if (std::any_of(present.begin(), present.end(), [&](const std::string& p) { return SameFileName(p, name); }))
        {
            SendProgress(Progress::AssetBundleItemSkip, info.levelName());
            continue;
        }
        // The reference capture is valid because `fetched` lives in this routine's frame, and the
        // routine awaits the fetch before the variable goes out of scope.
        bool fetched = false;
        auto onSingleResult = [&fetched](bool result) { fetched = result; };
        co_await DownloadAssetBundle(info, std::move(onSingleResult));
        if (!fetched)
        {
            // The fetch has put its reason in _failure; the level's name is added in front for the
            // log line in OnUpdateResult.
            _failure = info.levelName() + ": " + _failure;
            SendProgress(Progress::AssetBundleItemFail, info.levelName());
            if (onResult)
                onResult(false);
            // The remaining entries are not tried, but those already fetched stay in place.
            co_return;
        }
        // The old versions go only once the new one is in place, so a failed fetch deletes nothing.
        const std::string prefix = info.assetBundleNameWithoutVersion();
        for (const std::string& path : present)
        {
            const std::string file = std::filesystem::path(path).filename().string();
            // rfind from position 0 can match only at the start, so this is a starts-with test:
            // with the prefix "a_", "a_1" passes and "b_a_1" does not. The existence test is
            // needed because `present` may name a file that was deleted for an earlier entry.
            if (file == name || file.rfind(prefix, 0) != 0 || !engine::DataFiles::Exists(path))
                continue;
            if (engine::DataFiles::Delete(path, error))
                engine::Log::Info("Deleted old bundle " + path);
            else
                engine::Log::Warning("AssetBundleSceneLoader: " + error);
        }
        SendProgress(Progress::AssetBundleItemSuccess, info.levelName());
    }
    if (onResult)
        onResult(true);
}

engine::Routine AssetBundleSceneLoader::DownloadAssetBundle(SceneInfo info, std::function<void(bool)> onSingleResult)
{
    // Bundles shipped inside the package are copied from there; otherwise, and also when there is
    // no catalogue, they are downloaded.
    const SceneInfoObject* catalogue = sceneInfo();
    if (catalogue && catalogue->isAssetBundleIncluded)
        co_await CopyAssetBundle(std::move(info), std::move(onSingleResult));
    else
        co_await FetchAssetBundleFromStorage(std::move(info), std::move(onSingleResult));
}

engine::Routine AssetBundleSceneLoader::CopyAssetBundle(SceneInfo info, std::function<void(bool)> onSingleResult)
{
    const std::string source = info.assetBundleStreamingUrl();
    const std::string destination = info.assetBundlePersistentPath();
    engine::Log::Info("Start copy from " + source + " to " + destination);
    const std::shared_ptr<engine::FileReadRequest> read = engine::FileReadRequest::Start(source);
    co_await engine::WaitFor(read);

    // Each step runs only while `error` is empty, so the first problem is the one reported. The
    // digest is checked on the bytes in memory before anything is written, which is why this path
    // needs no staging file.
    std::string error = read->Error();
    if (error.empty())
        error = DigestProblem(info, source, engine::Sha256::HexOf(read->Bytes()));
    if (error.empty())
        engine::DataFiles::WriteAll(destination, read->Bytes(), error);
    const bool copied = error.empty();
    if (!copied)
    {
        engine::Log::Error("Error occured : " + error);
        _failure = error;
    }
    SendProgress(copied ? Progress::AssetBundleCopyBundleSuccess : Progress::AssetBundleCopyBundleFailed, source);
    if (onSingleResult)
        onSingleResult(copied);
}

engine::Routine AssetBundleSceneLoader::FetchAssetBundleFromStorage(SceneInfo info,
                                                                    std::function<void(bool)> onSingleResult)
{
    const std::string key = info.assetBundleS3StreamingPath();
    const AWSHelper::AWSManager* aws = AWSHelper::AWSManager::Instance();
    if (!aws)
    {
        // Ends like any failed download, with a reason, an event and the callback, so
        // UpdateAssetBundle needs no special case.
        _failure = "no AWSManager to download " + key + " with";
        engine::Log::Error("Error occured : " + _failure);
        SendProgress(Progress::AssetBundleDownloadFailed, key);
        if (onSingleResult)
            onSingleResult(false);
        co_return;
    }
    struct DownloadState
    {
        bool done = false;
        bool fetched = false;
        std::string problem;
    };
    // Shared between the callback and this routine, so a callback that comes after the routine has
    // gone still writes to live memory. For the same reason the callback below captures copies and
    // not `this`.
    const auto outcome = std::make_shared<DownloadState>();
    const std::string destination = info.assetBundlePersistentPath();
    const std::string staging = destination + DOWNLOAD_SUFFIX;
    auto onDownloaded = [outcome, info, key, staging, destination](AWSHelper::S3::DownloadAndSaveResult result)
    {
        std::string problem;
        if (result == AWSHelper::S3::DownloadAndSaveResult::Success)
            problem = PlaceDownload(info, staging, destination);
        else
            problem = "download of " + key + " ended with result " + std::to_string(static_cast<int>(result));
        if (!problem.empty())
            engine::Log::Error("Error occured : " + problem);
        outcome->fetched = problem.empty();
        outcome->problem = problem;
        // Set after the other two fields, because the waiting routine reads them as soon as it
        // sees `done`.
        outcome->done = true;
        SendProgress(outcome->fetched ? Progress::AssetBundleDownloadSuccess : Progress::AssetBundleDownloadFailed,
                     key);
    };
    // Held by this routine: should the loader go mid-way, the download is cancelled with it.
    const std::unique_ptr<AWSHelper::S3> s3 = aws->createS3(s3BucketName, s3Timeout);
    s3->DownloadAndSave(key, staging, std::move(onDownloaded), info.assetBundleSize);
    auto isDone = [outcome] { return outcome->done; };
    co_await engine::WaitUntil(std::move(isDone));
    // The client's own error text is added when it has one, for example "download of K ended with
    // result 2: timeout". It is read here because `s3` is still alive in this routine.
    if (!outcome->fetched)
        _failure = s3->lastError.empty() ? outcome->problem : outcome->problem + ": " + s3->lastError;
    if (onSingleResult)
        onSingleResult(outcome->fetched);
}

void AssetBundleSceneLoader::LoadLevelAsync(const SceneInfo& sceneInfo,
                                            std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo)
{
    StartRoutine("LoadLevelRoutine", LoadLevelRoutine(sceneInfo, std::move(loadInfo)));
}

void AssetBundleSceneLoader::UnloadAssetBundle()
{
    if (!assetBundle)
        return;
    engine::Log::Info("Unload unused bundle");
    assetBundle->Unload(false);
    assetBundle.reset();
}

engine::Routine AssetBundleSceneLoader::LoadLevelRoutine(SceneInfo sceneInfo,
                                                         std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo)
{
    const std::string bundleName = sceneInfo.assetBundleName();
    const std::string levelName = sceneInfo.levelName();
    // Out here: GCC destroys a shared_ptr declared in a nested block of a coroutine twice.
    const auto finished = std::make_shared<bool>(false);
    // The previous bundle goes before anything else, so at most one is loaded, and a fresh check
    // below may delete files without one being mounted.
    UnloadAssetBundle();
    // Why the package's copy of the level plays instead of the bundle's; empty while the bundle's does.
    std::string packageBecause;
    if (!PersistentBundleReady(sceneInfo))
    {
        packageBecause = "scene bundle " + bundleName + " is not in the data folder";
        // A level the package also has is not fetched here; it plays from the package at once.
        if (!PackageHasScene(levelName))
        {
            // Fetched again as the top menu's check would, with its dialogs; the load waits until the bundle is in
            // or the child has closed the failure dialog, retrying as often as the child asks.
            AssetBundleSceneLoader* self = this; // this routine ends with the loader
            // A request made while another run is under way would be ignored and its onFinish
            // never called, so that run must end first. It may even bring this bundle, in which
            // case the new run just skips the entry.
            co_await engine::WaitWhile([self] { return self->isUpdating(); });
            auto request = std::make_shared<ExecuteRequest>();
            request->assetBundleInfos = {sceneInfo};
            request->needRetry = true;
            request->onFinish = [finished] { *finished = true; };
            ExecuteAssetBundleUpdate(std::move(request));
            // The wait ends when onFinish has run, or when nothing is left that could call it, as
            // when the dialog vanished with its scene. During a retry one condition always holds
            // it: the open dialog keeps AnswerPending true, the answer sets retryRequest, and
            // Update swaps that for _updating within one call.
            auto answered = [self, finished]
            { return *finished || (!self->isUpdating() && !self->retryRequest && !self->AnswerPending()); };
            co_await engine::WaitUntil(std::move(answered));
            // Asked again because onFinish also runs when the child gives up.
            if (!PersistentBundleReady(sceneInfo))
            {
                // Every early exit sets the failure and then done, so whoever waits on loadInfo is
                // released and finds the reason.
                loadInfo->SetFailed(packageBecause + " and could not be fetched");
                loadInfo->SetDone();
                co_return;
            }
            // An empty reason leads into the bundle branch below.
            packageBecause.clear();
        }
    }
    std::string scenePath;
    if (packageBecause.empty())
    {
        const std::string url = sceneInfo.assetBundlePersistentUrl();
        const double started = engine::Time::time();
        engine::Log::Info("Start loading AssetBundle from " + url);
        const std::shared_ptr<engine::SceneBundleLoad> bundleLoad =
            engine::SceneBundle::LoadFromFileAsync(url, CACHE_VERSION);
        co_await engine::WaitFor(bundleLoad);
        if (bundleLoad->Failed())
        {
            // A bundle that will not open is not kept: the next check fetches it again.
            _checkedBundles.erase(sceneInfo.assetBundlePersistentPath());
            std::string error;
            engine::DataFiles::Delete(sceneInfo.assetBundlePersistentPath(), error);
            packageBecause = "scene bundle " + bundleName + ": " + bundleLoad->Error();
        }
        else
        {
            // Held in the member and not only in this routine, so the bundle stays mounted after
            // the load, until the next load or UnloadAssetBundle.
            assetBundle = bundleLoad->Bundle();
            engine::Log::Info("Loaded AssetBundle " + bundleName + " : " + Seconds(engine::Time::time() - started) +
                              "s");
            scenePath = assetBundle->ScenePathOf(levelName);
            if (scenePath.empty())
            {
                // The file itself opened properly, so it is unmounted but not deleted, unlike one
                // that failed to open.
                UnloadAssetBundle();
                packageBecause = "scene bundle " + bundleName + " holds no scene " + levelName;
            }
        }
        // A reason set before this branch would have skipped it, so here it comes from one of the
        // two failures above, and the package is the last resort.
        if (!packageBecause.empty() && !PackageHasScene(levelName))
        {
            loadInfo->SetFailed(packageBecause);
            loadInfo->SetDone();
            co_return;
        }
    }
    if (!packageBecause.empty())
        engine::Log::Warning(packageBecause + "; " + levelName + " plays from the package");
    // An empty scenePath selects the package's copy; it is filled only when the bundle holds the
    // level.
    co_await LoadAndActivate(levelName, scenePath, loadInfo);
}

bool AssetBundleSceneLoader::PackageHasScene(const std::string& levelName)
{
    // Without a scene loader the answer is false, as if the package lacked the level.
    const engine::SceneLoader* scenes = engine::SceneLoader::CurrentOrNull();
    return scenes && scenes->HasScene(levelName);
}

engine::Routine AssetBundleSceneLoader::LoadAndActivate(std::string levelName, std::string scenePath,
                                                        std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo)
{
    engine::SceneLoader* scenes = engine::SceneLoader::CurrentOrNull();
    if (!scenes)
    {
        loadInfo->SetFailed("no scene loader");
        loadInfo->SetDone();
        co_return;
    }
    const double started = engine::Time::time();
    // The bundle's own copy is read by its path: the package's copy of the level may lie under another.
    loadInfo->operation =
        scenePath.empty() ? scenes->LoadSceneAsync(levelName) : scenes->LoadSceneAsync(levelName, scenePath);
    // A positive duration holds back activation, so the scene loads but does not go live. Nothing
    // here lowers the value: whoever shares loadInfo must bring it to zero or below, or this
    // routine waits on. With a duration of 0 from the start the scene activates as soon as it is
    // loaded.
    if (loadInfo->duration > 0.0f)
    {
        loadInfo->operation->allowSceneActivation = false;
        SceneManager::AssetBundleLoadInfo* held = loadInfo.get(); // this routine keeps it alive
        co_await engine::WaitWhile([held] { return held->duration > 0.0f; });
        loadInfo->operation->allowSceneActivation = true;
    }
    co_await engine::WaitFor(loadInfo->operation);
    // An error only suppresses the log line and stays on the operation; loadInfo is marked done
    // either way, so no waiter hangs.
    if (!loadInfo->operation->HasError())
        engine::Log::Info("Loaded Level " + levelName + " : " + Seconds(engine::Time::time() - started) + "s");
    loadInfo->SetDone();
}
