// SPDX-License-Identifier: Apache-2.0

package main

import (
	"github.com/google/blueprint"
	"github.com/google/blueprint/proptools"

	"android/soong/android"
)

// The build system snapshot predates licence metadata. These stand-ins accept the module types
// and properties a current platform tree has, and resolve what they name: a package's default
// licences must be license modules, a license's kinds license_kind modules, and its text files
// of the tree.

type licenceDepTag struct{ blueprint.BaseDependencyTag }

var licenceDep = licenceDepTag{}

type packageStandIn struct {
	android.ModuleBase
	properties struct {
		Default_applicable_licenses []string
		Default_visibility          []string
	}
}

func (p *packageStandIn) DepsMutator(ctx android.BottomUpMutatorContext) {
	ctx.AddDependency(ctx.Module(), licenceDep, p.properties.Default_applicable_licenses...)
}

func (p *packageStandIn) GenerateAndroidBuildActions(ctx android.ModuleContext) {
	ctx.VisitDirectDepsWithTag(licenceDep, func(dep android.Module) {
		if _, ok := dep.(*licenceStandIn); !ok {
			ctx.PropertyErrorf("default_applicable_licenses", "%q is not a license module", ctx.OtherModuleName(dep))
		}
	})
}

func packageFactory() android.Module {
	module := &packageStandIn{}
	module.AddProperties(&module.properties)
	// A package module is named after its folder, as in the build system itself.
	android.AddLoadHook(module, func(ctx android.LoadHookContext) {
		ctx.AppendProperties(&struct{ Name *string }{proptools.StringPtr("//" + ctx.ModuleDir())})
	})
	android.InitAndroidModule(module)
	return module
}

type licenceStandIn struct {
	android.ModuleBase
	properties struct {
		License_kinds []string
		License_text  []string `android:"path"`
		Package_name  *string
	}
}

func (l *licenceStandIn) DepsMutator(ctx android.BottomUpMutatorContext) {
	ctx.AddDependency(ctx.Module(), licenceDep, l.properties.License_kinds...)
}

func (l *licenceStandIn) GenerateAndroidBuildActions(ctx android.ModuleContext) {
	if len(l.properties.License_kinds) == 0 {
		ctx.PropertyErrorf("license_kinds", "a license names at least one kind")
	}
	texts := android.PathsForModuleSrc(ctx, l.properties.License_text)
	if len(texts) == 0 {
		ctx.PropertyErrorf("license_text", "a license names its text")
	}
	// The test context lets a path name nothing; a platform build fails on it.
	for _, text := range texts {
		if _, ok := treeFiles[text.String()]; !ok {
			ctx.PropertyErrorf("license_text", "%s does not exist", text)
		}
	}
	ctx.VisitDirectDepsWithTag(licenceDep, func(dep android.Module) {
		if _, ok := dep.(*licenceKindStandIn); !ok {
			ctx.PropertyErrorf("license_kinds", "%q is not a license_kind module", ctx.OtherModuleName(dep))
		}
	})
}

func licenceFactory() android.Module {
	module := &licenceStandIn{}
	module.AddProperties(&module.properties)
	android.InitAndroidModule(module)
	return module
}

type licenceKindStandIn struct {
	android.ModuleBase
	properties struct {
		Conditions []string
		Url        *string
	}
}

func (*licenceKindStandIn) GenerateAndroidBuildActions(android.ModuleContext) {}

func licenceKindFactory() android.Module {
	module := &licenceKindStandIn{}
	module.AddProperties(&module.properties)
	android.InitAndroidModule(module)
	return module
}

// treeFiles is the mock tree the build system loads, for the checks the test context skips.
var treeFiles map[string][]byte

func registerLicenceStandIns(ctx *android.TestContext) {
	ctx.RegisterModuleType("package", packageFactory)
	ctx.RegisterModuleType("license", licenceFactory)
	ctx.RegisterModuleType("license_kind", licenceKindFactory)
}
