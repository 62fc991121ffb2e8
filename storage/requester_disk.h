#pragma once
// The requester's tree and probes on the real disk: the folder source over the directory lister
// and the probe files over the host layer, which opens regular files only.

#include "platform/dir_lister.h"
#include "storage/core/entry_probes.h"
#include "storage/core/folder_source.h"

class DirListerSource final : public FolderSource {
public:
    explicit DirListerSource(DirLister& lister) : lister_(lister) {}
    char currentDrive() override;
    bool currentDirectory(char* buffer, int size) override;
    bool setDrive(char letter) override;
    void changeDirectory(const char* path) override;
    void listFolder(const char* folder, bool directories, std::vector<ListedName>* out) override;

private:
    DirLister& lister_;
};

class HostProbeFiles final : public ProbeFiles {
public:
    std::unique_ptr<ByteReader> open(const char* path) override;
};
