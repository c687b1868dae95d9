#!/usr/bin/env python3
"""Drops the pages of every file under the given folders from the page
cache (posix_fadvise DONTNEED), without touching the rest of the cache:
a cold read of one tree on a machine shared with others.
    python3 bench/oublie.py FOLDER...
"""
import os
import sys

for racine in sys.argv[1:]:
    for dossier, _, fichiers in os.walk(racine):
        for nom in fichiers:
            try:
                fd = os.open(os.path.join(dossier, nom), os.O_RDONLY | os.O_NONBLOCK)
            except OSError:
                continue
            try:
                os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
            finally:
                os.close(fd)
