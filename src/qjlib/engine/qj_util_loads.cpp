/*
 * Starts loads of three kinds: a request to an address, an asset bundle and a ZIP archive. The
 * functions share one order: build the job, give it its settings, then pass its routine to
 * SelfCoroutine. Outcomes come back through the delegates that the caller hands in, so the
 * settings have to be complete before the routine is created.
 */
#include "qjlib/engine/qj_util.h"

namespace zqd {

Shared<QJX_WWW> QJ_Util::LoadFromWWW(int id, std::string url, QJX_WWW::delegateCallback callback,
                                     AddressOrigin origin) {
    const auto request = MakeShared<QJX_WWW>(id, std::move(url), std::move(callback));
    request->SetOrigin(origin);
    // The routine and the caller share this one request object, so what the caller gets back is
    // the load in progress, not a copy of it.
    SelfCoroutine(request->Load());
    return request;
}

void QJ_Util::LoadAssetBundle(std::string id, std::string url, QJX_AssetBundle::delegateInProgress progress,
                              QJX_AssetBundle::delegateLoadComplete complete, QJX_AssetBundle::delegateOnError error,
                              AddressOrigin origin) {
    // The routine made by Load holds its own shared pointer to the loader, which keeps the loader
    // alive after this local pointer is gone. The caller gets no handle, so a load started here
    // can't be cancelled from outside.
    const auto loader = MakeShared<QJX_AssetBundle>(std::move(id), std::move(url), std::move(progress),
                                                    std::move(complete), std::move(error));
    // LoadFromAddress reads the origin when it builds its request, so this must come before Load.
    loader->SetOrigin(origin);
    SelfCoroutine(loader->Load());
}

void QJ_Util::LoadFromZIP(int id, std::string archive_path, std::string output_path, std::string password,
                          QJX_ZIP::delegateGetEntryCount entry_count, QJX_ZIP::delegateEntryProgress entry_progress,
                          QJX_ZIP::delegateEntryComplete entry_complete, QJX_ZIP::delegateZIPComplete complete,
                          QJX_ZIP::delegateError error) {
    // The job is a local object and ends with this call. Whatever the routine needs in later
    // frames has to be held by the routine itself.
    QJX_ZIP job(id, std::move(archive_path), std::move(output_path));
    job.SetPassword(std::move(password));
    SelfCoroutine(job.DecompressAsync(std::move(entry_count), std::move(entry_progress), std::move(entry_complete),
                                      std::move(complete), std::move(error)));
}

void QJ_Util::LoadFromZIP(int id, Bytes archive, std::string output_path, std::string password,
                          QJX_ZIP::delegateGetEntryCount entry_count, QJX_ZIP::delegateEntryProgress entry_progress,
                          QJX_ZIP::delegateEntryComplete entry_complete, QJX_ZIP::delegateZIPComplete complete,
                          QJX_ZIP::delegateError error) {
    // The empty list means that no ignore filters are given.
    LoadFromZIP(id, std::move(archive), std::move(output_path), std::move(password), {}, std::move(entry_count),
                std::move(entry_progress), std::move(entry_complete), std::move(complete), std::move(error));
}

void QJ_Util::LoadFromZIP(int id, Bytes archive, std::string output_path, std::string password,
                          List<std::string> ignore_filters, QJX_ZIP::delegateGetEntryCount entry_count,
                          QJX_ZIP::delegateEntryProgress entry_progress, QJX_ZIP::delegateEntryComplete entry_complete,
                          QJX_ZIP::delegateZIPComplete complete, QJX_ZIP::delegateError error) {
    QJX_ZIP job(id, std::move(archive), std::move(output_path));
    job.SetPassword(std::move(password));
    job.SetIgnoreFilter(std::move(ignore_filters));
    SelfCoroutine(job.DecompressAsync(std::move(entry_count), std::move(entry_progress), std::move(entry_complete),
                                      std::move(complete), std::move(error)));
}

}  // namespace zqd
