# The two commands of the project: `make run` and `make test` (and `make fuzz`, `make tsan`, `make bench`).
JOBS ?= $(shell nproc)

.PHONY: run test build-release build-debug deps bench fuzz tsan clean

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

# The report tests and the acquisition-loop tests built with ThreadSanitizer
# in build/tsan and run; any race it reports fails the test that met it. Not
# part of `make test`.
tsan:
	@tools/install-deps tsan
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

clean:
	rm -rf build
