"""A process's memory and CPU from /proc: private pages (those no other process maps, clean
or dirty, from smaps_rollup), resident pages, and CPU ticks of all its threads."""


def rollup(pid, keys):
    total = 0
    try:
        with open(f'/proc/{pid}/smaps_rollup') as f:
            for line in f:
                name, _, rest = line.partition(':')
                if name in keys:
                    total += int(rest.split()[0])
    except OSError:
        return 0  # ended meanwhile
    return total


def private_kib(pid):
    return rollup(pid, ('Private_Clean', 'Private_Dirty'))


def rss_kib(pid):
    return rollup(pid, ('Rss',))


def cpu_ticks(pids):
    """User and system ticks of the processes, all their threads."""
    total = 0
    for pid in pids:
        try:
            with open(f'/proc/{pid}/stat') as f:
                fields = f.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])
    return total
