// What every step of a run gives back; only the entry point turns it
// into an exit status.
#ifndef VANTORIS_CORE_RUN_STATUS_HPP
#define VANTORIS_CORE_RUN_STATUS_HPP

enum class run_status { done, failed };

#endif
