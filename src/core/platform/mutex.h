#pragma once

#include <condition_variable>
#include <mutex>

// Clang's thread-safety analysis: a class says which lock guards each field and which functions
// need it held, and a clang build with -Wthread-safety checks every access. Other compilers
// read the annotations as nothing.
#if defined(__clang__)
#define LEDBOARD_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define LEDBOARD_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) LEDBOARD_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY LEDBOARD_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) LEDBOARD_THREAD_ANNOTATION(guarded_by(x))
#define REQUIRES(...) LEDBOARD_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) LEDBOARD_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) LEDBOARD_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define EXCLUDES(...) LEDBOARD_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))

namespace ledboard {

// A mutex the analysis knows about.
class CAPABILITY("mutex") Mutex {
 public:
  void Lock() ACQUIRE() { mutex_.lock(); }
  void Unlock() RELEASE() { mutex_.unlock(); }

 private:
  friend class MutexLock;
  std::mutex mutex_;
};

// Holds a Mutex for its scope; it can let go for a while (to run a call outside the lock) and
// wait on a condition variable.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  ~MutexLock() RELEASE() {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  void Unlock() RELEASE() { lock_.unlock(); }
  void Lock() ACQUIRE() { lock_.lock(); }
  // Lets go of the lock until `changed` is notified (or wakes spuriously), then holds it again:
  // the caller looks at its condition in a loop.
  void Wait(std::condition_variable& changed) { changed.wait(lock_); }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace ledboard
