# The two commands of the project: `make run` and `make test` (and `make fuzz`, `make bench`).
JOBS ?= $(shell nproc)

.PHONY: run test build-release build-debug deps bench fuzz clean

deps:
	@tools/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

run: build-release
	build/release/zelk $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The fuzz targets of the file readers, built with clang and run FUZZ_SECONDS
# each; not part of `make test`.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps fuzz
	JOBS=$(JOBS) fuzz/run $(FUZZ_SECONDS)

clean:
	rm -rf build
