#pragma once
// What one step of a long job gives, for the jobs that read or write a file a slice per step
// and for the requester's worker pages that drive them.

enum class JobStatus { Busy, Done, Failed };
