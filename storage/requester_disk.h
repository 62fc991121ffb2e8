#pragma once
// The requester's tree and probes on the real disk: the folder source over the directory lister
// and the probe files over the host layer, which opens regular files only.

#include "formats/entry_probes.h"
#include "formats/folder_source.h"
#include "platform/dir_lister.h"
#include "platform/host/file_heads.h"
#include "platform/host/folder_files.h"

class DirListerSource final : public FolderSource {
public:
    explicit DirListerSource(DirLister& lister) : lister_(lister) {}
    char currentDrive() override;
    bool currentDirectory(char* buffer, int size) override;
    bool setDrive(char letter) override;
    void changeDirectory(const char* path) override;
    void listFolder(const char* folder, bool directories, std::vector<ListedName>* out) override;
    // A folder read whole gets a listing of its own, over a lister of its own, so that it and
    // the folders read in steps meanwhile do not take each other's place in one lister. A
    // folder read in steps is listed on a thread of the host (host::FolderScan).
    std::unique_ptr<FolderListing> startListing(const char* folder, ReadMode mode) override;

private:
    DirLister& lister_;
};

// Opens the files of one folder after another relative to the folder (see host::FolderFiles):
// the probes of a layout open files of a few folders, thousands at a time. The files the probes
// will open are read ahead on the host's workers (host::FileHeads), which also run the
// animation probe on what they read, as it is a function of the bytes alone; a file that is not
// there yet when its probe comes is read at once.
class HostProbeFiles final : public ProbeFiles {
public:
    HostProbeFiles();
    std::unique_ptr<ByteReader> open(const char* path) override;
    // The animation probe is run on the workers, on the head they read.
    void expect(const char* path, HeadProbe probe) override;
    bool takeProbed(const char* path, RequesterEntry& entry, bool* found) override;
    // Lets the folder go, and hands what has been announced to the workers: called when a
    // run of probes is over.
    void forget() {
        folder_.forget();
        heads_.flush();
    }
    // Drops whatever was read ahead (the window closes, the folders are read anew).
    void dropReadAhead() { heads_.clear(); }

private:
    host::FolderFiles folder_;
    host::FileHeads heads_;
};
